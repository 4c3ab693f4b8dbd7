#include "platform/richtext/RichTextClipboard.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/UndoNames.h"

#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace qel {

namespace {

constexpr auto RtfMime = "text/rtf";
constexpr auto RtfMimeAlt = "application/rtf";

} // namespace

RichTextClipboard::RichTextClipboard(RichTextBox &box, RichTextEdits &edits, UndoNames &undoNames)
    : QObject(&box)
    , m_box(box)
    , m_edits(edits)
    , m_undoNames(undoNames)
{
}

QMimeData *RichTextClipboard::selectionData() const
{
    auto *data = new QMimeData;
    const QString text = m_box.SelText();
    data->setText(m_box.plainText(m_box.SelStart(), m_box.SelLength()));
    const QByteArray rtf = m_box.SelRTF().toLatin1();
    data->setData(QString::fromLatin1(RtfMime), rtf);
    data->setData(QString::fromLatin1(RtfMimeAlt), rtf);
    data->setHtml(m_box.textCursor().selection().toHtml());
    // a lone picture also goes as an image
    if (text == QString(QChar::ObjectReplacementCharacter)) {
        QTextCursor probe(m_box.document());
        probe.setPosition(m_box.SelStart() + 1);
        const QTextImageFormat image = probe.charFormat().toImageFormat();
        const QImage picture
            = m_box.document()->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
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

void RichTextClipboard::paste(const QMimeData &source)
{
    // data without a format it takes (an empty clipboard) leaves the selection as it is
    if (m_box.isReadOnly() || !canPaste(source) || m_edits.selectionTouchesProtected())
        return;
    QTextCursor cursor = m_box.textCursor();
    const auto insertRtf = [&](const QString &rtf) {
        m_undoNames.setPending(UndoName::Paste);
        RtfReader::insert(rtf, cursor);
        m_undoNames.setPending(UndoName::Unknown);
        m_box.setTextCursor(cursor);
    };
    const QString plain = source.hasText() ? source.text() : QString();
    if (!m_edits.mayInsert(static_cast<int>(documentTextOf(plain).size()))) {
        m_edits.replaceSelection(plain, UndoName::Paste);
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
        m_undoNames.setPending(UndoName::Paste);
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source.html(), m_box.document()));
        m_undoNames.setPending(UndoName::Unknown);
        m_box.setTextCursor(cursor);
        return;
    }
    m_edits.replaceSelection(plain, UndoName::Paste);
}

} // namespace qel
