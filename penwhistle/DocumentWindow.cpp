/*
 * Shows one plain-text document in a QTextEdit and tracks whether it has unsaved changes. Edits
 * set bChanged and add an asterisk to the title. LoadFile fills the editor under m_loading so that
 * loading does not count as an edit. Closing a changed document asks the user whether to save;
 * save writes through QSaveFile and, when no path is known, asks for one first. Cursor moves
 * report line, position and selection length to the main frame's status bar.
 */
#include "penwhistle/DocumentWindow.h"

#include "penwhistle/FileHelpers.h"
#include "penwhistle/MessageBoxes.h"
#include "penwhistle/StringIds.h"
#include "penwhistle/modMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cerrno>

namespace penwhistle {

namespace {

// These are the ShowMsgBox answers closeEvent acts on; any other answer keeps the window open.
constexpr int PromptSave = 1;
constexpr int PromptDontSave = 3;
// A title longer than 42 characters is cut to its first and last 20 with "..." between: a
// 50-character title becomes 43 characters.
constexpr int CaptionTitleLength = 40;

} // namespace

PlainDocumentWindow::PlainDocumentWindow(modMain &core, QWidget *parent)
    : DocumentWindow(parent)
    , m_core(core)
{
    setObjectName(QStringLiteral("frmDocument"));
    rtfText = new QTextEdit(this);
    rtfText->setObjectName(QStringLiteral("rtfText"));
    rtfText->setAcceptRichText(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rtfText);
    connect(rtfText, &QTextEdit::textChanged, this, &PlainDocumentWindow::rtfText_Change);
    connect(rtfText, &QTextEdit::cursorPositionChanged, this, &PlainDocumentWindow::rtfText_SelChange);
}

void PlainDocumentWindow::rtfText_SelChange()
{
    // Status updates are skipped during bulk edits and when no main frame exists.
    if (m_core.g.bBulkEdit)
        return;
    FrameServices *frame = m_core.objMainForm();
    if (!frame)
        return;
    const QTextCursor cursor = rtfText->textCursor();
    // Goes to status panel 1. Sel is the selection's length, so selecting five characters shows
    // "Sel 5".
    frame->setLblStatus(1,
        QStringLiteral("Ln %1  Pos %2  Sel %3")
            .arg(cursor.blockNumber())
            .arg(cursor.position())
            .arg(cursor.selectionEnd() - cursor.selectionStart()));
}

void PlainDocumentWindow::rtfText_Change()
{
    // Text set by LoadFile and bulk edits does not mark the document as changed.
    if (m_loading || m_core.g.bBulkEdit)
        return;
    bChanged = true;
    setWindowTitle(strFileName + u'*');
}

PwStatus PlainDocumentWindow::LoadFile(const QString &path, int)
{
    const auto text = ReadWholeFile(path);
    if (!text)
        return text.error();
    if (!QFileInfo::exists(path))
        return makeError(PwErrorNumber::FileNotFound);
    // Loading emits textChanged, and the flag makes rtfText_Change ignore it.
    m_loading = true;
    rtfText->setPlainText(*text);
    m_loading = false;
    m_fileName = path;
    bChanged = false;
    return std::nullopt;
}

void PlainDocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!bChanged) {
        event->accept();
        return;
    }
    QString title = strFileName;
    // Doubling '&' keeps it from being read as a mnemonic marker in the prompt.
    title.replace(u'&', QStringLiteral("&&"));
    if (title.size() > CaptionTitleLength + 2)
        title = title.left(CaptionTitleLength / 2) + QStringLiteral("...") + title.right(CaptionTitleLength / 2);
    const int answer
        = m_core.ShowMsgBox(m_core.str(StringId::SaveChangesTo) + title + m_core.str(StringId::BeforeClosing),
            QString::number(StringId::ChangesWillBeLost), MsgStyle::Question, QString::number(StringId::DontSave),
            QString::number(StringId::Return), QString::number(StringId::Save), PromptSave);
    // Save closes only when the write succeeds; a cancelled or failed save leaves the window open.
    if (answer == PromptDontSave || (answer == PromptSave && save()))
        event->accept();
    else
        event->ignore();
}

bool PlainDocumentWindow::save()
{
    QString path = m_fileName;
    // A dialog is offered only when no path is known and a file-dialog service exists; otherwise
    // an empty path returns false.
    if (path.isEmpty() && m_core.services().fileDialogs) {
        const QString chosen = ShowFileDialog(*m_core.services().fileDialogs, false, QStringLiteral("txt"), this,
            m_core.str(StringId::AllFiles) + QChar(0) + u'*' + QChar(0), m_core.str(StringId::SaveAsTitle),
            OpenFileFlag::OverwritePrompt);
        // The dialog result is NUL-separated, and only its first part is used as the path.
        path = chosen.section(QChar(0), 0, 0);
    }
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the existing file as it was.
    QSaveFile file(path);
    // Cleared so errorFromFile sees only an errno set during this save.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(rtfText->toPlainText().toUtf8()) < 0 || !file.commit()) {
        m_core.HandleError(QStringLiteral("attempting to save ") + GetFileTitle(path, m_core.g.btUntitledCount), path,
            errorFromFile(file.error(), errno));
        return false;
    }
    m_fileName = path;
    strFileName = GetFileTitle(path, m_core.g.btUntitledCount);
    setWindowTitle(strFileName);
    bChanged = false;
    return true;
}

} // namespace penwhistle
