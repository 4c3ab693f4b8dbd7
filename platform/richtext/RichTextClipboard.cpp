#include "platform/richtext/RichTextClipboard.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/PastedHtml.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextEdits.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/UndoNames.h"

#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QTextDocumentFragment>
#include <optional>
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

// A long selection's data for the primary selection and drags, each of its formats made only when a program asks
// for it, from the text as it stands: made at once, the RTF of a long text holds the window for seconds at each
// change of the selection. Once the text has changed, the selection it names is gone and it holds nothing.
class LongSelectionMimeData final : public QMimeData
{
public:
    LongSelectionMimeData(const RichDocument &document, const QTextDocument &text, const QTextCursor &selection)
        : m_document(&document)
        , m_text(&text)
        , m_from(startOf(selection))
        , m_to(endOf(selection))
        , m_revision(text.revision())
    {
    }

    QStringList formats() const override
    {
        if (!isCurrent())
            return {};
        return {QStringLiteral("text/plain"), QString::fromLatin1(RtfMime), QString::fromLatin1(RtfMimeAlt),
            QString::fromLatin1(HtmlMime)};
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        Q_UNUSED(type);
        if (!isCurrent())
            return {};
        const int start = m_document->userPosition(m_from);
        const int end = m_document->userPosition(m_to);
        if (mimeType == QLatin1String("text/plain")) {
            if (!m_plain)
                m_plain = m_document->plainText(start, end - start);
            return *m_plain;
        }
        if (mimeType == QLatin1String(RtfMime) || mimeType == QLatin1String(RtfMimeAlt)) {
            if (!m_rtf)
                m_rtf = m_document->rtf(start, end).toLatin1();
            return *m_rtf;
        }
        if (mimeType == QLatin1String(HtmlMime)) {
            if (!m_html) {
                QTextCursor selection(const_cast<QTextDocument *>(m_text));
                selection.setPosition(m_from.value());
                selection.setPosition(m_to.value(), QTextCursor::KeepAnchor);
                m_html = selection.selection().toHtml();
            }
            return *m_html;
        }
        return {};
    }

private:
    bool isCurrent() const { return m_document && m_text->revision() == m_revision; }

    const QPointer<const RichDocument> m_document;
    const QTextDocument *const m_text; // the document's own, which lives as long as it
    const QtPosition m_from;
    const QtPosition m_to;
    const int m_revision;
    mutable std::optional<QString> m_plain;
    mutable std::optional<QByteArray> m_rtf;
    mutable std::optional<QString> m_html;
};

// A paste of this many characters (of text, or of RTF) or more goes in in steps from the event loop, as a load does.
constexpr qsizetype LongPasteChars = 200'000;
// A selection this long or longer is copied in steps, and its data is made only when asked for.
constexpr int LongCopyChars = 100'000;
// A selection over this many paragraphs (the cells of a wide table) costs as much to write as a long one: its primary
// selection's data is made only when asked for too.
constexpr int LongSelectionParagraphs = 2'000;
// The text a step of a long paste puts in at a time, before it looks at its time again.
constexpr qsizetype PastePartChars = 16 * 1024;

// Where a part of text that starts at `from` ends: after a line end near its size where there is one, so that
// neither a CR LF nor a character of two units is cut.
qsizetype partEnd(const QString &text, qsizetype from)
{
    qsizetype end = std::min(from + PastePartChars, text.size());
    if (end == text.size())
        return end;
    const qsizetype lineEnd = text.lastIndexOf(u'\n', end - 1);
    if (lineEnd >= from)
        return lineEnd + 1;
    if (text[end - 1] == u'\r' || text[end - 1].isHighSurrogate())
        ++end;
    return end;
}

// Plain text put in a part at a time.
class TextPaste final : public PasteInSteps
{
public:
    TextPaste(QString text, const QTextCursor &cursor, const QTextCharFormat &format)
        : m_text(std::move(text))
        , m_cursor(cursor)
        , m_format(format)
    {
    }

    bool step(QDeadlineTimer deadline) override
    {
        if (m_at == 0)
            m_cursor.removeSelectedText();
        do {
            const qsizetype end = partEnd(m_text, m_at);
            insertInPieces(m_cursor, documentTextOf(m_text.mid(m_at, end - m_at)), m_format);
            m_at = end;
        } while (m_at < m_text.size() && !deadline.hasExpired());
        return m_at >= m_text.size();
    }
    int percent() const override { return static_cast<int>(m_at * 100 / std::max<qsizetype>(m_text.size(), 1)); }
    const QTextCursor &cursor() const override { return m_cursor; }

private:
    const QString m_text;
    QTextCursor m_cursor;
    const QTextCharFormat m_format;
    qsizetype m_at = 0;
};

// RTF read in as its reading goes on.
class RtfPaste final : public PasteInSteps
{
public:
    RtfPaste(QByteArray rtf, const QTextCursor &cursor)
        : m_reading(std::move(rtf), cursor)
    {
    }

    bool step(QDeadlineTimer deadline) override { return m_reading.step(PastePartChars, deadline); }
    int percent() const override
    {
        return static_cast<int>(m_reading.position() * 100 / std::max<qsizetype>(m_reading.size(), 1));
    }
    const QTextCursor &cursor() const override { return m_reading.cursor(); }

private:
    RtfInserting m_reading;
};

} // namespace

void PasteInSteps::ended(bool stopped)
{
    Q_UNUSED(stopped);
    if (m_ended)
        m_ended(cursor());
}

RichTextClipboard::RichTextClipboard(RichDocument &document)
    : QObject(&document)
    , m_document(document)
{
}

bool RichTextClipboard::isLong(const QTextCursor &selection) const
{
    return m_document.userPosition(endOf(selection)) - m_document.userPosition(startOf(selection)) >= LongCopyChars;
}

QMimeData *RichTextClipboard::selectionData(const QTextCursor &selection) const
{
    const QTextDocument &document = m_document.textDocument();
    const int paragraphs = document.findBlock(endOf(selection).value()).blockNumber()
        - document.findBlock(startOf(selection).value()).blockNumber();
    if (isLong(selection) || paragraphs >= LongSelectionParagraphs)
        return new LongSelectionMimeData(m_document, m_document.textDocument(), selection);
    return copiedData(selection);
}

QMimeData *RichTextClipboard::copiedData(const QTextCursor &selection) const
{
    auto *data = new SelectionMimeData(selection);
    const int start = m_document.userPosition(startOf(selection));
    const int end = m_document.userPosition(endOf(selection));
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

bool RichTextClipboard::paste(
    const QMimeData &source, QTextCursor &cursor, const std::function<void(const QTextCursor &)> &endedInSteps)
{
    // data without a format it takes (an empty clipboard) leaves the selection as it is
    RichTextEdits &edits = m_document.edits();
    if (!canPaste(source) || edits.touchesProtected(cursor))
        return false;
    UndoNames &names = m_document.undoNames();
    const auto insertRtf = [&](const QString &rtf) {
        names.setPending(UndoName::Paste);
        m_document.insertRtf(cursor, rtf);
        names.setPending(UndoName::Unknown);
    };
    const QString plain = source.hasText() ? source.text() : QString();
    if (m_document.maxLength() > 0 && !edits.mayInsert(cursor, static_cast<int>(documentTextOf(plain).size()))) {
        edits.replaceSelection(cursor, plain, UndoName::Paste);
        return false;
    }
    for (const char *type : {RtfMime, RtfMimeAlt}) {
        if (source.hasFormat(QString::fromLatin1(type))) {
            QByteArray rtf = source.data(QString::fromLatin1(type));
            if (rtf.size() >= LongPasteChars
                && startInSteps(std::make_unique<RtfPaste>(std::move(rtf), cursor), endedInSteps))
                return true;
            insertRtf(fromWindows1252(rtf));
            return false;
        }
    }
    if (source.hasImage()) {
        const QImage image = qvariant_cast<QImage>(source.imageData());
        if (!image.isNull()) {
            insertRtf(QStringLiteral("{\\rtf1") + pngPictureGroup(image) + u'}');
            return false;
        }
    }
    if (source.hasHtml()) {
        // what the HTML means goes in as the document's own lists, indents and pictures
        insertRtf(rtfOfPastedHtml(source.html(), m_document.textDocument().defaultFont()));
        return false;
    }
    if (plain.size() >= LongPasteChars && !edits.touchesProtected(cursor)
        && startInSteps(std::make_unique<TextPaste>(plain, cursor, edits.replacingFormat(cursor)), endedInSteps))
        return true;
    edits.replaceSelection(cursor, plain, UndoName::Paste);
    return false;
}

bool RichTextClipboard::startInSteps(
    std::unique_ptr<PasteInSteps> paste, const std::function<void(const QTextCursor &)> &ended)
{
    paste->whenEnded(ended);
    return m_document.editSteps().start(std::move(paste), StepsShown::AtTheEnd, UndoName::Paste);
}

} // namespace qel
