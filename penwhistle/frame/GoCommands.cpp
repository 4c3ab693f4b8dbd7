#include "penwhistle/frame/GoCommands.h"

#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/TextRules.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/InputBoxService.h"

namespace penwhistle {

GoCommands::GoCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void GoCommands::mnuEditGoTo_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice())
        document->rtfText->SetSelStart(0);
}

void GoCommands::mnuGoToEnd_Click()
{
    // as Ctrl+End: a long document's layout is not waited for in one go
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice())
        document->rtfText->moveToEnd();
}

void GoCommands::mnuGoToLineAbove_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->moveToParagraph(true);
    }
}

void GoCommands::mnuGoToLineBelow_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->moveToParagraph(false);
    }
}

void GoCommands::mnuGoToNextWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->moveByWord(false);
    }
}

void GoCommands::mnuGoToPrevWord_Click()
{
    if (DocumentWindow *document = m_frame.activeDocumentOrNotice()) {
        document->rtfText->setFocus();
        document->rtfText->moveByWord(true);
    }
}

void GoCommands::mnuGoTo_Click()
{
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    // a box without a title of its own shows the program's
    const auto answer
        = m_frame.core.inputBox().InputBox(QStringLiteral("Go to position:"), frameTitle(std::nullopt), QString());
    // a text that is no number, or a position before the start, changes nothing
    if (const auto position = vbLongOf(answer.value_or(QString())); position && *position >= 0)
        document->rtfText->SetSelStart(*position);
    document->rtfText->setFocus();
}

void GoCommands::mnuGoToLine_Click()
{
    if (!m_frame.activeDocumentOrNotice())
        return;
    const QString answer = m_frame.core.inputBox()
                               .InputBox(QStringLiteral("Go to line#..."), QStringLiteral("Go To Line#..."), QString())
                               .value_or(QString());
    // Cancel, or an empty answer, asks for no line
    if (answer.trimmed().isEmpty())
        return;
    // a text that is no number names no line, and is told so
    GoToLine(vbLongOf(answer).value_or(-1));
}

void GoCommands::GoToLine(int line)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    box.setFocus();
    // line 0 asks for the start of the caret's own line; a negative line or one past the last has no start
    const int position = line >= 0 ? box.lineIndex(line - 1) : -1;
    if (position >= 0) {
        box.SetSelStart(position);
        return;
    }
    m_frame.core.ShowMsgBox(QStringLiteral("Invalid line number"),
        QStringLiteral("Please do not enter any symbols before/after the line number."), MsgStyle::Exclamation,
        QString(), QString(), QStringLiteral("OK"), 0);
    box.setFocus();
}

} // namespace penwhistle
