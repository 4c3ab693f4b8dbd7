/*
 * Carries out the Insert menu's commands on the frame's active document window, reached through
 * the shared FrameContext. Most commands first call activeDocument, which shows the no-windows
 * notice and yields nullptr when no window is open. They then write into the window's rich-text
 * box, either as plain text through SetSelText or as an RTF fragment through SetSelRTF. Pictures
 * and embedded files are read from disc here and wrapped into RTF groups; the text commands take
 * their text from the widget-free rules of InsertRules. The accent commands only arm the window,
 * so that the next letter typed takes the mark.
 */
#include "penwhistle/frame/InsertCommands.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/ErrorReporter.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmCitation.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/TypingAids.h"
#include "penwhistle/frame/BulkEdit.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameDialogs.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/InsertRules.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/ui/InputBoxService.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

namespace penwhistle {

namespace {

// string-table texts of the Insert commands
constexpr int ImagesFilter = 1380;
constexpr int AllFiles = 1381;
constexpr int InsertObjectTitle = 1382;
constexpr int InsertingPicture = 1383;
constexpr int InsertingObject = 1384;
constexpr int SupportedImages = 1388;

// The ShowMsgBox answer that this file treats as the More Info button having been pressed.
constexpr int ResultMoreInfo = 2;
constexpr char16_t NoBreakSpace = 0x00A0;
// an embedded file stands in the document's text as hexadecimal digits, in memory and on disc
constexpr qint64 MaxEmbeddedBytes = 32 * 1024 * 1024;

// Pairs the combining mark that the window is set to apply with the notice shown while it waits
// for the letter.
struct AccentCommand
{
    char16_t mark;
    int notice; // the string-table text that tells the user to type the letter
};

// Maps each Accent to its mark and notice; the trailing {0, 0} is reached only for a value outside
// the enum.
AccentCommand accentCommand(InsertCommands::Accent accent)
{
    using Accent = InsertCommands::Accent;
    switch (accent) {
    case Accent::Acute:
        return {CombiningMark::Acute, 1395};
    case Accent::Grave:
        return {CombiningMark::Grave, 1398};
    case Accent::Tilde:
        return {CombiningMark::Tilde, 1399};
    case Accent::Umlaut:
        return {CombiningMark::Diaeresis, 1400};
    case Accent::Cedilla:
        return {CombiningMark::Cedilla, 1397};
    case Accent::Circumflex:
        return {CombiningMark::Circumflex, 1396};
    }
    return {0, 0};
}

// The RTF picture of a picture file: a JPEG keeps its own bytes, every other kind is stored as PNG. Error 481 for
// a file that holds no picture that can be decoded here (Windows metafiles among them).
qel::Result<QString> pictureOfFile(const QString &path)
{
    // The bytes are read once and used twice: decoded here to test the picture, and, for a JPEG,
    // embedded unchanged.
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes.error();
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The decoder is chosen from the content, not from the file's extension, so a file with a
    // wrong extension still decodes.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return qel::makeError(qel::ErrorNumber::InvalidPicture);
    // Qt's reader names JPEG data "jpeg". Any other format it can decode, such as GIF or BMP, is
    // re-encoded as PNG from the decoded image.
    if (format == "jpeg")
        return qel::pictureGroup(*bytes, qel::PictureKind::Jpeg, image.size());
    return qel::pngPictureGroup(image);
}

QString asRtf(const QString &group)
{
    // Wraps one group in a minimal RTF document so that SetSelRTF takes it as a fragment: a group
    // "{G}" becomes "{\rtf1{G}}".
    return QStringLiteral("{\\rtf1") + group + u'}';
}

QString quotedTitle(const QString &path, int untitledCount)
{
    // The file's title between curly quotes, for messages; untitledCount is passed on to
    // GetFileTitle for unsaved documents.
    return u'\u201c' + GetFileTitle(path, untitledCount) + u'\u201d';
}

} // namespace

InsertCommands::InsertCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

DocumentWindow *InsertCommands::activeDocument() const
{
    DocumentWindow *active = m_frame.documents.ActiveForm();
    if (!active)
        m_frame.frame.showNoWindowsNotice();
    return active;
}

void InsertCommands::insertText(const QString &text)
{
    if (DocumentWindow *active = activeDocument())
        active->rtfText->SetSelText(text);
}

// ---- pictures and embedded files ----

void InsertCommands::mnuInsertImage_Click()
{
    // The check comes before the dialog, so that no file is picked when there is no window to take
    // it.
    if (!activeDocument())
        return;
    const QString filter
        = dialogFilter({{m_frame.core.str(ImagesFilter), QStringLiteral("*.gif;*.jpg;*.bmp;*.dib;*.wmf;*.emf;")},
            {m_frame.core.str(AllFiles), QStringLiteral("*")}});
    const QString result = frameFileDialog(
        m_frame, true, QString(), filter, QStringLiteral("Insert Image"), OpenFileFlag::FileMustExist);
    // a cancelled dialog inserts nothing and leaves the clipboard alone
    if (result.isEmpty())
        return;
    // firstPath takes the first path out of the dialog's result; "insert" fills the verb of both
    // failure messages.
    InsertPictureFile(firstPath(result), QStringLiteral("insert"));
}

void InsertCommands::InsertPictureFile(const QString &path, const QString &verb)
{
    DocumentWindow *active = activeDocument();
    if (!active)
        return;
    // the picture goes straight into the document, so the user's clipboard keeps what it holds
    const auto picture = pictureOfFile(path);
    if (picture) {
        active->rtfText->SetSelRTF(asRtf(*picture));
        return;
    }
    // The simple status text is cleared before either kind of failure message appears.
    m_frame.status.setLblSimple(QString());
    // Only a file that cannot be decoded gets the friendly message; any other error, such as a
    // failed read, goes to the general error report under the Inserting Picture text.
    if (picture.error().number != qel::ErrorNumber::InvalidPicture) {
        m_frame.frame.reportError(m_frame.core.str(InsertingPicture), UnspecifiedFile, picture.error());
        return;
    }
    const QString message = QStringLiteral("Could not ") + verb + QStringLiteral(" picture ")
        + quotedTitle(path, m_frame.core.g.btUntitledCount) + u'.';
    const int answer = m_frame.core.ShowMsgBox(message,
        QStringLiteral("The image you tried to ") + verb + QStringLiteral(" is corrupt or unsupported."),
        MsgStyle::Exclamation, QString(), QStringLiteral("&More Info"), QStringLiteral("&OK"), 0);
    // The second box appears only when the user chooses More Info; OK ends the command after the
    // first box.
    if (answer == ResultMoreInfo) {
        m_frame.core.ShowMsgBox(message, QString::number(SupportedImages), MsgStyle::Exclamation, QString(), QString(),
            QStringLiteral("&OK"), 0);
    }
}

void InsertCommands::mnuInsertObject_Click()
{
    DocumentWindow *active = activeDocument();
    if (!active)
        return;
    const QString result
        = frameFileDialog(m_frame, true, QString(), dialogFilter({{m_frame.core.str(AllFiles), QStringLiteral("*")}}),
            m_frame.core.str(InsertObjectTitle), OpenFileFlag::FileMustExist);
    if (result.isEmpty())
        return;
    const QString path = firstPath(result);
    const QFileInfo info(path);
    // The limit is 32 * 1024 * 1024 = 33,554,432 bytes, and a file of exactly that size is still
    // embedded. The size is checked before reading, so a file over the limit is never loaded into
    // memory.
    if (info.size() > MaxEmbeddedBytes) {
        m_frame.core.ShowMsgBox(
            QStringLiteral("Could not insert object ") + quotedTitle(path, m_frame.core.g.btUntitledCount) + u'.',
            QStringLiteral("Files larger than 32 MB cannot be embedded in a document."), MsgStyle::Exclamation,
            QString(), QString(), QStringLiteral("&OK"), 0);
        return;
    }
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        m_frame.frame.reportError(m_frame.core.str(InsertingObject), UnspecifiedFile, bytes.error());
        return;
    }
    // The package carries the file's bare name, its absolute path and all its bytes.
    active->rtfText->SetSelRTF(asRtf(qel::packageObjectGroup({info.fileName(), info.absoluteFilePath(), *bytes})));
}

// ---- text ----

void InsertCommands::mnuInsertNonbreakingSpace_Click()
{
    insertText(QString(QChar(NoBreakSpace)));
}

QString InsertCommands::dateTimeText(int Index) const
{
    // Each call reads the core's clock afresh, so the menu captions and the inserted text each
    // show the time of their own call. An Index out of range gets an empty format and so an empty
    // string.
    return formatDateTime(m_frame.core.now(), dateTimeFormat(Index), QLocale());
}

void InsertCommands::mnuInsertDateandTime_Click()
{
    // Relabels the items already built, looked up by their table names "mnuInsertDateTime(0)" to
    // "(14)"; any item the menus lack is skipped.
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        if (QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i)))
            item->setText(dateTimeText(i));
    }
}

void InsertCommands::mnuInsertDateTime_Click(int Index)
{
    // The early return keeps the time from being formatted when no window is open; activeDocument
    // has already shown the notice.
    if (!activeDocument())
        return;
    insertText(dateTimeText(Index));
}

void InsertCommands::mnuInsertSampleSentence_Click(int Index)
{
    if (!activeDocument())
        return;
    // Dummy text changes the word count, so the live count is refreshed afterwards, as it is after
    // the keyboard symbols.
    insertText(sampleSentence(Index));
    m_frame.status.countWordsIfLive();
}

void InsertCommands::mnuInsertKS_Click()
{
    DocumentWindow *active = activeDocument();
    // one bulk edit of a document at a time: none while a Replace All or a long paste runs
    if (!active || active->bulkEditing() || active->rtfText->isEditingInSteps()) {
        // With a busy document the command only beeps; with no document, activeDocument has
        // already shown its notice.
        if (active)
            QApplication::beep();
        return;
    }
    {
        // the whole edit is one change of the document, which then shows where the caret ended
        const BulkEdit bulk(m_frame.core, m_frame.frame, *active, QString());
        // Types codes 33 through 126, which is 94 characters, one SetSelText each, so that each
        // character lands after the one before it.
        for (char16_t code = FirstKeyboardSymbol; code <= LastKeyboardSymbol; ++code)
            active->rtfText->SetSelText(QString(QChar(code)));
    }
    m_frame.status.countWordsIfLive();
}

void InsertCommands::mnuInsertCharacter_Click()
{
    frmCharacters::showFor(m_frame.core, m_frame.frame);
}

void InsertCommands::mnuInsertUSymbol_Click()
{
    DocumentWindow *active = activeDocument();
    if (!active)
        return;
    const std::optional<QString> answer = m_frame.core.inputBox().InputBox(
        QStringLiteral("Enter the character code for the symbol you want to insert."), QStringLiteral("Insert Unicode"),
        QString());
    // Cancel, an empty answer and anything that is no character code insert nothing
    if (const auto code = unicodeCodeOf(answer.value_or(QString())))
        InsertUnicodeChar(active->rtfText, *code);
}

void InsertCommands::mnuInsertCitation_Click()
{
    frmCitation::showFor(m_frame.core, m_frame.frame);
}

void InsertCommands::mnuInsertStartingHTML_Click()
{
    insertText(startingHtml());
}

void InsertCommands::mnuInsertSGMLCurrentFontInfo_Click()
{
    DocumentWindow *active = activeDocument();
    if (!active)
        return;
    // Every selection property is read before LoadNewDoc, while the user's document is still the
    // active window.
    const qel::RichTextBox &box = *active->rtfText;
    const QString span = currentFontSpan({box.SelFontSize(), box.SelFontName(), box.SelAlignment(), box.SelBold(),
        box.SelItalic(), box.SelUnderline(), box.SelStrikeThru()});
    // the span goes into a new window or nowhere, never into the user's document
    if (!m_frame.frame.LoadNewDoc())
        return;
    // insertText asks for the active window again, and after LoadNewDoc succeeds that window is
    // the new one.
    insertText(span);
}

void InsertCommands::mnuInsertAccent_Click(Accent accent)
{
    // without a document the accent commands do nothing at all
    DocumentWindow *active = m_frame.documents.ActiveForm();
    if (!active)
        return;
    const AccentCommand command = accentCommand(accent);
    // Focus returns to the text box, so the letter the notice asks for is typed there and not into
    // a menu or a bar.
    active->rtfText->setFocus();
    active->beginAccent(command.mark);
    m_frame.frame.showNotice(m_frame.core.str(command.notice));
}

} // namespace penwhistle
