#include "platform/richtext/RichTextClipboard.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/UndoNames.h"

#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <utility>

namespace qel {

namespace {

constexpr auto RtfMime = "text/rtf";
constexpr auto RtfMimeAlt = "application/rtf";
constexpr auto HtmlMime = "text/html";

// A selection's data, whose HTML is written only when another program or a paste asks for it: a selection's data is
// made at every change of the selection for the window system's primary selection, and most of it is never read.
class SelectionMimeData final : public QMimeData
{
public:
    explicit SelectionMimeData(const QTextCursor &selection)
        : m_fragment(selection.selection())
    {
    }

    QStringList formats() const override
    {
        QStringList all = QMimeData::formats();
        if (!m_htmlWritten)
            all.append(QString::fromLatin1(HtmlMime));
        return all;
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == QLatin1String(HtmlMime) && !std::exchange(m_htmlWritten, true))
            const_cast<SelectionMimeData *>(this)->setHtml(m_fragment.toHtml());
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    const QTextDocumentFragment m_fragment;
    mutable bool m_htmlWritten = false;
};

} // namespace

RichTextClipboard::RichTextClipboard(RichDocument &document)
    : QObject(&document)
    , m_document(document)
{
}

QMimeData *RichTextClipboard::selectionData(const QTextCursor &selection) const
{
    auto *data = new SelectionMimeData(selection);
    const int start = m_document.userPosition(selection.selectionStart());
    const int end = m_document.userPosition(selection.selectionEnd());
    const QString text = m_document.plainText(start, end - start);
    data->setText(text);
    const QByteArray rtf = m_document.rtf(start, end).toLatin1();
    data->setData(QString::fromLatin1(RtfMime), rtf);
    data->setData(QString::fromLatin1(RtfMimeAlt), rtf);
    // a lone picture also goes as an image
    if (text == QString(QChar::ObjectReplacementCharacter)) {
        QTextCursor probe(selection);
        probe.setPosition(selection.selectionStart() + 1);
        const QTextImageFormat image = probe.charFormat().toImageFormat();
        const QImage picture
            = m_document.textDocument().resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        if (!picture.isNull())
            data->setImageData(picture);
    }
    return data;
}

bool RichTextClipboard::canPaste(const QMimeData &source)
{
    return source.hasFormat(QString::fromLatin1(RtfMime)) || source.hasFormat(QString::fromLatin1(RtfMimeAlt))
        || source.hasImage() || source.hasHtml() || source.hasText();
}

void RichTextClipboard::paste(const QMimeData &source, QTextCursor &cursor)
{
    // data without a format it takes (an empty clipboard) leaves the selection as it is
    RichTextEdits &edits = m_document.edits();
    if (!canPaste(source) || edits.touchesProtected(cursor))
        return;
    UndoNames &names = m_document.undoNames();
    const auto insertRtf = [&](const QString &rtf) {
        names.setPending(UndoName::Paste);
        m_document.insertRtf(cursor, rtf);
        names.setPending(UndoName::Unknown);
    };
    const QString plain = source.hasText() ? source.text() : QString();
    if (!edits.mayInsert(cursor, static_cast<int>(documentTextOf(plain).size()))) {
        edits.replaceSelection(cursor, plain, UndoName::Paste);
        return;
    }
    for (const char *type : {RtfMime, RtfMimeAlt}) {
        if (source.hasFormat(QString::fromLatin1(type))) {
            insertRtf(fromWindows1252(source.data(QString::fromLatin1(type))));
            return;
        }
    }
    if (source.hasImage()) {
        const QImage image = qvariant_cast<QImage>(source.imageData());
        if (!image.isNull()) {
            insertRtf(QStringLiteral("{\\rtf1") + pngPictureGroup(image) + u'}');
            return;
        }
    }
    if (source.hasHtml()) {
        names.setPending(UndoName::Paste);
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source.html(), &m_document.textDocument()));
        names.setPending(UndoName::Unknown);
        return;
    }
    edits.replaceSelection(cursor, plain, UndoName::Paste);
}

} // namespace qel
