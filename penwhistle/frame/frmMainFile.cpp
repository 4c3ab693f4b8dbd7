// The frame's file commands: new, open, insert, revert, close, save, AutoSave and print.
#include "penwhistle/frame/frmMain.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/frmGetInfo.h"
#include "penwhistle/dialogs/frmPageSetup.h"
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/document/modPrint.h"
#include "platform/core/FileWrite.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <cmath>
#include <limits>

namespace penwhistle {

namespace {

// The calls below read answer 1 as the last of the three button texts, 2 as the middle one and 3
// as the first.
constexpr int ResultFirst = 1;
constexpr int ResultSecond = 2;
constexpr int ResultThird = 3;
// Used when the AutoSave answer is not a number.
constexpr int DefaultAutoSaveAmount = 100;
// The recent list is stored as Recent1 to Recent5.
constexpr int RecentCount = 5;
// Longest title, passed to ShortenText, that the plain-text warning quotes.
constexpr int TitleLength = 40;

const QString Unspecified = QStringLiteral("[unspecified]");
const QString RichTextNames = QStringLiteral("|.rtf|.wri|.doc");

// A one-character string holding NUL, the separator in filters and in multi-file dialog results.
QString nul()
{
    return QString(QChar(0));
}

// Joins each description and its patterns with NUL after each, so {{"All", "*"}} gives "All\0*\0".
QString filterOf(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QString filter;
    for (const auto &[description, patterns] : pairs)
        filter += description + nul() + patterns + nul();
    return filter;
}

QString openFilter(const QString &allFiles)
{
    return filterOf({{QStringLiteral("Text Files (*.rtf,*.wri,*.doc,*.txt,*.text)"),
                         QStringLiteral("*.rtf;*.wri;*.doc;*.txt;*.text")},
        {QStringLiteral("Web Source Code (*.htm, *.html, *.xml, *.asp, *.aspx, *.shtml, *.shtm, *.stm, *.php, *.css)"),
            QStringLiteral("*.htm;*.html;*.xml;*.asp;*.aspx;*.shtml;*.shtm;*.stm;*.stm;*.php;*.css")},
        {allFiles, QStringLiteral("*")}});
}

QString saveFilter(const QString &allFiles)
{
    return filterOf({{QStringLiteral("Text Files (*.rtf,*.wri,*.doc,*.txt,*.text)"),
                         QStringLiteral("*.rtf;*.wri;*.doc;*.txt;*.text")},
        {QStringLiteral("Web Source Code (*.htm, *.html, *.xml, *.asp *.aspx, *.shtml, *.shtm, *.stm, *.php, *.css)"),
            QStringLiteral("*.htm;*.html;*.xml;*.asp;*.aspx;*.shtml;*.shtm;*.stm;*.stm;*.php;*.css")},
        {allFiles, QStringLiteral("*")}});
}

QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Text before the first NUL: the whole result for a single path, the folder for a multi-file
// result.
QString firstPath(const QString &dialogResult)
{
    return dialogResult.section(QChar(0), 0, 0);
}

} // namespace

// Returns RichText when the last three characters occur in RichTextNames: "a.rtf" gives "rtf", a
// match, while "a.txt" gives PlainText. QString::contains is case-sensitive by default, so "A.RTF"
// counts as plain text.
int IsPlainTextName(const QString &path)
{
    return RichTextNames.contains(path.right(3)) ? DocumentType::RichText : DocumentType::PlainText;
}

// Compares the last four characters, so "report.doc" saves as rich text and "notes.txt" as plain
// text.
bool isRichTextSaveName(const QString &path)
{
    return RichTextNames.contains(path.right(4));
}

// Parses with the C locale, so "." is the decimal point whatever the user's settings. Under the
// default rounding mode halves go to the even neighbour: "2.5" gives 2 and "12.6" gives 13. A
// negative value such as "-5" becomes 0. A value outside the 32-bit range, such as "1e12", gives
// Overflow with 2147483647, and text that is not a finite number gives Invalid with 100.
AutoSaveAmount autoSaveAmount(const QString &answer)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(answer.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return {AutoSaveAmount::Kind::Invalid, DefaultAutoSaveAmount};
    const double rounded = std::nearbyint(value);
    if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
        return {AutoSaveAmount::Kind::Overflow, std::numeric_limits<std::int32_t>::max()};
    return {AutoSaveAmount::Kind::Valid, std::max(static_cast<std::int32_t>(rounded), 0)};
}

// Entries are name, caption, shortcut and handler; a null name makes a separator, and number
// captions are replaced from the string table later.
void frmMain::createFileMenu()
{
    addMenuItems(mnuFile, {
        {"mnuFileNew", "1001", QKeySequence(Qt::CTRL | Qt::Key_N), &frmMain::mnuFileNew_Click},
        {"mnuFileNewFromClipboard", "1018", QKeySequence(Qt::Key_F1), &frmMain::mnuFileNewFromClipboard_Click},
        {"mnuFileOpen", "1002", QKeySequence(Qt::CTRL | Qt::Key_O), &frmMain::mnuFileOpen_Click},
        {"mnuFileOpenText", "1011", {}, &frmMain::mnuFileOpenText_Click},
        {"mnuFileClose", "1003", QKeySequence(Qt::CTRL | Qt::Key_W), &frmMain::mnuFileClose_Click},
        {"mnuFileCloseAll", "1023", {}, &frmMain::mnuFileCloseAll_Click},
        {"mnuFileRevert", "1033", {}, &frmMain::mnuFileRevert_Click},
        {"mnuFileImport", "1035", {}, &frmMain::mnuFileImport_Click},
        {"mnuFileGetInfo", "1007", {}, &frmMain::mnuFileGetInfo_Click},
        {nullptr, nullptr, {}, nullptr},
        {"mnuFileSave", "1004", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
        {"mnuFileSaveAs", "1005", {}, nullptr},
        {"mnuFileSaveAll", "1006", QKeySequence(Qt::SHIFT | Qt::Key_F1), &frmMain::mnuFileSaveAll_Click},
        {"mnuFileSaveSelection", "1024", {}, &frmMain::mnuFileSaveSelection_Click},
        {"mnuFileAutoSave", "1032", QKeySequence(Qt::SHIFT | Qt::Key_F2), &frmMain::mnuFileAutoSave_Click},
        {nullptr, nullptr, {}, nullptr},
        {"mnuFilePageSetup", "1008", {}, &frmMain::mnuFilePageSetup_Click},
        {"mnuFilePrint", "1010", QKeySequence(Qt::CTRL | Qt::Key_P), &frmMain::mnuFilePrint_Click},
    });
    // Save and Save As have no handler in the table; they are connected through lambdas that
    // discard the bool result.
    connect(qel::findMenuItem(this, QStringLiteral("mnuFileSave")), &QAction::triggered, this,
        [this] { mnuFileSave_Click(); });
    connect(qel::findMenuItem(this, QStringLiteral("mnuFileSaveAs")), &QAction::triggered, this,
        [this] { mnuFileSaveAs_Click(); });
    qel::findMenuItem(this, QStringLiteral("mnuFileAutoSave"))->setCheckable(true);
    // Each time the File menu opens, its items are refreshed for the active document.
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMain::mnuFile_Click);
}

// Items are added in list order, and an item without a handler is added but not connected.
void frmMain::addMenuItems(QMenu *menu, std::initializer_list<MenuItem> items)
{
    for (const MenuItem &item : items) {
        if (!item.name) {
            qel::addSeparator(menu);
            continue;
        }
        QAction *action
            = qel::addMenuItem(menu, QString::fromLatin1(item.name), QString::fromLatin1(item.caption), item.keys);
        if (item.handler)
            connect(action, &QAction::triggered, this, item.handler);
    }
}

void frmMain::setMenuEnabled(const char *name, bool enabled)
{
    if (QAction *item = qel::findMenuItem(this, QString::fromLatin1(name)))
        item->setEnabled(enabled);
}

// Without a file-dialog service this returns an empty string, which every caller treats as a
// cancelled dialog.
QString frmMain::fileDialog(
    bool open, const QString &defaultExtension, const QString &filter, const QString &title, std::uint32_t flags)
{
    if (!m_core.services().fileDialogs)
        return QString();
    return ShowFileDialog(*m_core.services().fileDialogs, open, defaultExtension, this, filter, title, flags);
}

// ---- opening ----

void frmMain::OpenFile(const QString &sFile, bool bRecent, int &btOpenConst, bool bExplicitDetect)
{
    QString path = sFile;
    qel::Status failure;
    // Records the file in path, so error messages and the raw retry name the file that failed.
    // With bExplicitDetect it picks the type from the name. It loads into the active window and
    // finishes the open only on success.
    const auto load = [&](const QString &file) -> qel::Status {
        path = file;
        if (bExplicitDetect)
            btOpenConst = IsPlainTextName(file);
        DocumentWindow *document = ActiveForm();
        if (!document)
            return qel::makeError(qel::ErrorNumber::FileNotFound);
        if (qel::Status loaded = document->LoadFile(file, btOpenConst))
            return loaded;
        FinishOpenFile(file, bRecent);
        return std::nullopt;
    };
    if (sFile.contains(QChar(0))) {
        // every chosen file goes into a window of its own; when no window can be made (LoadNewDoc has said
        // why) the open stops there, so no file ever replaces the text of a window that is already open
        const QStringList parts = sFile.split(QChar(0));
        // A result such as "/docs\0a.rtf\0b.txt" loads /docs/a.rtf and then /docs/b.txt, stopping
        // at the first empty name, the first window that cannot be made or the first failed load.
        // "/docs/a.rtf\0" with nothing after the NUL is one full path.
        int opened = 0;
        if (!parts.value(1).isEmpty()) {
            for (int i = 1; i < parts.size() && !parts.at(i).isEmpty() && !failure; ++i) {
                if (!LoadNewDoc())
                    break;
                ++opened;
                failure = load(QDir(parts.at(0)).filePath(parts.at(i)));
            }
        } else {
            if (bExplicitDetect)
                btOpenConst = IsPlainTextName(parts.at(0));
            if (LoadNewDoc()) {
                ++opened;
                failure = load(parts.at(0));
            }
        }
        if (opened == 0)
            return;
    } else {
        // A plain path loads into the window that is already active, with no new window made.
        failure = load(sFile);
    }
    // Every open that gets this far writes one log line: the error number on failure and 0 on
    // success, with btOpenConst as detection left it.
    const auto logLine = [&](long number) {
        m_core.WriteLog(QStringLiteral("OpenFile (") + QString::number(number) + QStringLiteral("): ") + sFile
            + QStringLiteral(" args: ") + truth(bRecent) + u',' + QString::number(btOpenConst) + u','
            + truth(bExplicitDetect));
    };
    if (failure) {
        if (failure->number == qel::ErrorNumber::InvalidFileFormat) {
            const int answer = m_core.ShowMsgBox(QStringLiteral("The file \u201c") + GetFileTitle(path, m_core.g.btUntitledCount)
                    + QStringLiteral("\u201d could not be opened because it is not a file that Penwhistle understands."),
                QStringLiteral("Make sure the file contains properly-formed Rich Text Format data."), MsgStyle::Error,
                QString(), QStringLiteral("Open &raw"), QStringLiteral("&OK"), ResultFirst);
            // "Open raw" retries the same path as plain text, with detection off so the name
            // cannot switch it back, and adds it to the recent list.
            if (answer == ResultSecond) {
                int plain = DocumentType::PlainText;
                OpenFile(path, true, plain, false);
            }
        } else {
            m_core.HandleError(QStringLiteral("opening file"), sFile, *failure);
        }
        logLine(failure->number);
        return;
    }
    setLblStatus(0, m_core.str(StringId::Ready));
    countWordsIfLive();
    // A freshly loaded document starts unchanged.
    if (DocumentWindow *document = ActiveForm())
        document->bChanged = false;
    logLine(0);
}

void frmMain::openInNewWindow(const QString &path)
{
    if (!LoadNewDoc())
        return;
    // The initial type is overwritten, because detection is on and picks the type from the name.
    int type = DocumentType::RichText;
    OpenFile(path, true, type, true);
}

// Gives the active window the file's title, stores that title as strFileName, clears the changed
// flag and runs the selection-change handler. Only then, and only when asked, does it add the file
// to the recent list.
void frmMain::FinishOpenFile(const QString &path, bool bRecent)
{
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    document->setWindowTitle(GetFileTitle(path, m_core.g.btUntitledCount));
    document->strFileName = document->windowTitle();
    document->bChanged = false;
    document->rtfText_SelChange();
    if (bRecent)
        AddRecentFile(document->FileName());
}

void frmMain::AddRecentFile(const QString &path)
{
    // the preferences store cannot hold ">" in a value, so such a path is not remembered
    if (path.isEmpty() || path.contains(u'>'))
        return;
    // Only when the RecentFiles preference is "1", which is also its default, is the list updated.
    if (m_core.prefs().get(QStringLiteral("RecentFiles"), QStringLiteral("1")) != QLatin1String("1"))
        return;
    QStringList recent;
    for (int i = 1; i <= RecentCount; ++i)
        recent << m_core.prefs().get(QStringLiteral("Recent%1").arg(i));
    // Moves a path to the front without duplicates: with A, B, C, D, E stored, opening C gives C,
    // A, B, D, E, and opening F gives F, A, B, C, D, dropping E.
    recent.removeAll(path);
    recent.prepend(path);
    for (int i = 1; i <= RecentCount; ++i)
        m_core.prefs().set(QStringLiteral("Recent%1").arg(i), recent.value(i - 1));
}

void frmMain::mnuFileNew_Click()
{
    setLblSimple(QString());
    setLblSimple(m_core.str(StringId::CreatingNew));
    LoadNewDoc();
    setLblSimple(QString());
    setLblStatus(0, m_core.str(StringId::Ready));
    countWordsIfLive();
}

// Nothing is pasted unless a new window was made.
void frmMain::mnuFileNewFromClipboard_Click()
{
    // the clipboard goes into a new window or nowhere
    if (!LoadNewDoc())
        return;
    setLblStatus(0, m_core.str(StringId::ImportingClipboard));
    if (DocumentWindow *document = ActiveForm())
        document->rtfText->paste();
    setLblStatus(0, m_core.str(StringId::Ready));
    countWordsIfLive();
}

void frmMain::mnuFileOpen_Click()
{
    const QString result = fileDialog(true, QStringLiteral("rtf"), openFilter(m_core.str(StringId::AllFiles)),
        QStringLiteral("Open"), OpenFileFlag::AllowMultiSelect);
    if (result.isEmpty())
        return;
    int type = DocumentType::RichText;
    OpenFile(result, true, type, true);
}

void frmMain::mnuFileOpenText_Click()
{
    const QString result = fileDialog(true, QString(),
        filterOf({{m_core.str(StringId::AllFiles), QStringLiteral("*")}}), QStringLiteral("Open as Text"),
        OpenFileFlag::AllowMultiSelect);
    if (result.isEmpty())
        return;
    int type = DocumentType::PlainText;
    OpenFile(result, true, type, false);
    setLblStatus(0, m_core.str(StringId::Ready));
}

void frmMain::mnuFileImport_Click()
{
    if (DocumentWindow *document = ActiveForm())
        document->rtfText->setFocus();
    // Focus goes to the active text first, so the insert lands at its caret.
    const QString result = fileDialog(true, QString(),
        filterOf({{QStringLiteral("Text Files (*.rtf, *.wri, *.doc, *.text, *.txt)"),
                     QStringLiteral("*.rtf;*.wri;*.doc;*.text;*.txt")},
            {m_core.str(StringId::AllFiles), QStringLiteral("*")}}),
        QStringLiteral("Insert File..."), OpenFileFlag::FileMustExist);
    if (result.isEmpty())
        return;
    // With no window open, the file goes into a new one; if that cannot be made, the reported
    // error is FileNotFound.
    if (!ActiveForm())
        LoadNewDoc();
    DocumentWindow *document = ActiveForm();
    setLblStatus(0, m_core.str(StringId::OpeningDocument));
    setLblStatus(0, m_core.str(StringId::Importing));
    const auto content = ReadWholeFile(firstPath(result));
    // A read failure reports the read's own error; a successful read with no document reports
    // FileNotFound.
    if (!content || !document) {
        m_core.HandleError(QStringLiteral("inserting a file"), Unspecified,
            content ? qel::makeError(qel::ErrorNumber::FileNotFound) : content.error());
        return;
    }
    // content that is not rich text arrives as plain text
    document->rtfText->SetSelRTF(*content);
    setLblStatus(0, m_core.str(StringId::Ready));
    countWordsIfLive();
}

// Asks before discarding changes and then reloads the file with the type its name implies. A
// document that was never saved gets a message instead.
void frmMain::mnuFileRevert_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    const QString path = document->FileName();
    if (path.isEmpty()) {
        m_core.ShowMsgBox(QStringLiteral("No file loaded."),
            QStringLiteral("Cannot revert to saved document because the document has not been saved yet."),
            MsgStyle::Exclamation, QString(), QString(), QStringLiteral("OK"), 0);
        return;
    }
    const int answer
        = m_core.ShowMsgBox(QStringLiteral("Are you sure you want to revert the document to the saved version?"),
            QStringLiteral("This will erase all changes made to the document since the last time you saved it."),
            MsgStyle::Exclamation, QString(), QStringLiteral("Cancel"), QStringLiteral("Revert"), ResultFirst);
    if (answer != ResultFirst)
        return;
    // the load replaces the content only when the file could be read, so a failed revert loses nothing
    if (const qel::Status failed = document->LoadFile(path, IsPlainTextName(path))) {
        m_core.HandleError(QStringLiteral("opening file"), path, *failed);
        return;
    }
    document->strFileName = GetFileTitle(path, m_core.g.btUntitledCount);
}

void frmMain::mnuFileClose_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    setLblStatus(0, m_core.str(StringId::Closing));
    if (auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget()))
        window->close();
    setLblStatus(0, m_core.str(StringId::Ready));
    countWordsIfLive();
}

// Closes the active document repeatedly. Passes are capped at the number of documents plus the
// frame's visible child top-level windows, so a window whose close is refused, and that stays
// active, cannot keep the loop running. The loop ends early once no document is active.
void frmMain::mnuFileCloseAll_Click()
{
    if (!ActiveForm()) {
        ShowNoWindowsNotice();
        return;
    }
    setLblStatus(0, m_core.str(StringId::ClosingAll));
    int toolWindows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && widget->parentWidget() == this)
            ++toolWindows;
    }
    const int passes = static_cast<int>(documentWindows().size()) + toolWindows;
    for (int pass = 0; pass < passes; ++pass) {
        DocumentWindow *document = ActiveForm();
        if (!document)
            break;
        if (auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget()))
            window->close();
    }
    setLblStatus(0, m_core.str(StringId::Ready));
}

// ---- saving ----

bool frmMain::mnuFileSave_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return false;
    }
    const QString path = document->FileName();
    if (path.isEmpty())
        return mnuFileSaveAs_Click();
    setLblStatus(0, m_core.str(StringId::Saving));
    qel::RichFileType type = qel::RichFileType::Rtf;
    if (!isRichTextSaveName(path)) {
        type = qel::RichFileType::Text;
        if (m_core.prefs().get(QStringLiteral("WarnTextFormat"), QStringLiteral("1")) == QLatin1String("1")) {
            const int answer = m_core.ShowMsgBox(m_core.str(StringId::WarnTextSaveChanges)
                    + ShortenText(document->strFileName, TitleLength) + u'?' + m_core.str(StringId::WarnTextLost),
                QString::number(StringId::WarnTextInfo), MsgStyle::Exclamation, QString::number(StringId::DontWarn),
                QString::number(StringId::DontSave), QString::number(StringId::Save), ResultFirst);
            if (answer == ResultThird) {
                m_core.prefs().set(QStringLiteral("WarnTextFormat"), QStringLiteral("0"));
            } else if (answer != ResultFirst) {
                setLblStatus(0, m_core.str(StringId::Ready));
                return false;
            }
        }
    }
    // a read-only file is not replaced, whoever runs the program
    if (IsReadOnlyFile(path))
        return offerSaveAsForReadOnly();
    // only a file or folder that may not be written is read-only; a full disc and the rest are reported as they
    // are, naming the file; either way the file keeps its old content and the document its changes
    if (const qel::Status failed = document->rtfText->SaveFile(path, type)) {
        if (failed->number == qel::ErrorNumber::PathFileAccess)
            return offerSaveAsForReadOnly();
        m_core.HandleError(QStringLiteral("attempting to save ") + path, path, *failed);
        return false;
    }
    // Live word count writes its own status text, so "Ready" is shown only without it.
    if (!m_core.g.bLiveWordCount)
        setLblStatus(0, m_core.str(StringId::Ready));
    finishSave(*document);
    document->rtfText->setFocus();
    countWordsIfLive();
    return true;
}

// True only if the user picks Save As and that save succeeds; Cancel returns false, and the
// document keeps its changes.
bool frmMain::offerSaveAsForReadOnly()
{
    const int answer = m_core.ShowMsgBox(QString::number(StringId::SaveReadOnly),
        QString::number(StringId::SaveReadOnlyInfo), MsgStyle::Exclamation, QString(),
        QString::number(StringId::Cancel), QString::number(StringId::SaveAs), ResultFirst);
    return answer == ResultFirst && mnuFileSaveAs_Click();
}

// Clears the changed flag, greys Save and retitles the window from its file name. strFileName is
// taken from the new title.
void frmMain::finishSave(DocumentWindow &document)
{
    document.bChanged = false;
    setMenuEnabled("mnuFileSave", false);
    document.setWindowTitle(GetFileTitle(document.FileName(), m_core.g.btUntitledCount));
    document.strFileName = document.windowTitle();
    // the AutoSave count starts again after every save
    if (document.bAutoSave)
        document.CurrentStart = 0;
}

// Asks for a path and saves there, returning true only on success. A non-rich name offers plain
// text, RTF or no save. RTF appends ".rtf", so "notes.txt" becomes "notes.txt.rtf", and the user
// is asked before an existing file of that name is replaced.
bool frmMain::mnuFileSaveAs_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return false;
    }
    const QString result = fileDialog(false, QString(), saveFilter(m_core.str(StringId::AllFiles)),
        m_core.str(StringId::SaveAsTitle), OpenFileFlag::OverwritePrompt);
    if (result.isEmpty())
        return false;
    QString path = firstPath(result);
    qel::RichFileType type = qel::RichFileType::Rtf;
    if (!isRichTextSaveName(path)) {
        type = qel::RichFileType::Text;
        if (m_core.prefs().get(QStringLiteral("WarnTextFormat"), QStringLiteral("1")) == QLatin1String("1")) {
            const int answer = m_core.ShowMsgBox(
                QStringLiteral("Saving to this format will cause all existing formatting to be lost."),
                QStringLiteral("This format doesn\u2019t support formatting that you may have put in your document."),
                MsgStyle::Exclamation, QString::number(StringId::SaveAsText), QString::number(StringId::SaveRtf),
                QString::number(StringId::DontSave), ResultFirst);
            if (answer == ResultSecond) {
                type = qel::RichFileType::Rtf;
                path += QStringLiteral(".rtf");
                // the dialog asked about the name it showed, not about this one
                if (QFileInfo::exists(path)) {
                    const int replace = m_core.ShowMsgBox(GetFileTitle(path, m_core.g.btUntitledCount)
                            + QStringLiteral(" already exists."),
                        QStringLiteral("Do you want to replace it?"), MsgStyle::Exclamation, QString(),
                        QString::number(StringId::Cancel), QStringLiteral("&Replace"), ResultSecond);
                    if (replace != ResultFirst)
                        return false;
                }
            } else if (answer != ResultThird) {
                return false;
            }
        }
    }
    setLblSimple(QString());
    setLblSimple(m_core.str(StringId::Saving));
    // A read-only target is treated as an access failure without trying to write, so it leads to
    // the same Save As offer.
    const qel::Status failed = IsReadOnlyFile(path)
        ? qel::Status(qel::VbError {qel::ErrorNumber::PathFileAccess, QString()})
        : document->rtfText->SaveFile(path, type);
    setLblSimple(QString());
    if (failed) {
        if (failed->number == qel::ErrorNumber::PathFileAccess)
            return offerSaveAsForReadOnly();
        m_core.HandleError(m_core.str(StringId::SavingPrefix) + GetFileTitle(path, m_core.g.btUntitledCount)
                + m_core.str(StringId::AsNewFile),
            path, *failed);
        return false;
    }
    finishSave(*document);
    // Unlike Save, Save As adds the new path to the recent list.
    AddRecentFile(path);
    countWordsIfLive();
    return true;
}

void frmMain::mnuFileSaveAll_Click()
{
    if (!ActiveForm()) {
        ShowNoWindowsNotice();
        return;
    }
    // each document once, in the order the windows were made
    for (DocumentWindow *document : documentWindows()) {
        // A document is saved only if activating its window made it the active form, and each save
        // may prompt like Save.
        if (auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget()))
            mdiArea->setActiveSubWindow(window);
        if (ActiveForm() == document)
            mnuFileSave_Click();
    }
    setLblStatus(0, m_core.str(StringId::Ready));
}

void frmMain::mnuFileSaveSelection_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    // With an empty selection nothing is asked or written.
    if (document->rtfText->SelText().isEmpty())
        return;
    // the user confirms replacing an existing file, the document's own file included
    const QString result = fileDialog(false, QStringLiteral("rtf"), saveFilter(m_core.str(StringId::AllFiles)),
        m_core.str(StringId::SaveAsTitle), OpenFileFlag::OverwritePrompt);
    if (result.isEmpty())
        return;
    // The selection's RTF plus CRLF is written as Latin-1 bytes and replaces the whole chosen
    // file.
    const QByteArray bytes = (document->rtfText->SelRTF() + QStringLiteral("\r\n")).toLatin1();
    if (const qel::Status failed = qel::replaceFile(firstPath(result), bytes))
        m_core.HandleError(QStringLiteral("saving current selection"), Unspecified, *failed);
}

// Toggles AutoSave for the active document. An unnamed document must first get a name through Save
// As; otherwise AutoSave stays off. Turning it on asks how many changes to allow between saves and
// restarts the change count at 0.
void frmMain::mnuFileAutoSave_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    QAction *item = qel::findMenuItem(this, QStringLiteral("mnuFileAutoSave"));
    if (document->FileName().isEmpty()) {
        mnuFileSaveAs_Click();
        if (document->FileName().isEmpty()) {
            document->bAutoSave = false;
            item->setChecked(false);
            return;
        }
    }
    document->bAutoSave = !document->bAutoSave;
    item->setChecked(document->bAutoSave);
    if (!document->bAutoSave)
        return;
    const QString prompt = QStringLiteral("Amount of changes between save:");
    const QString title = QStringLiteral("AutoSave");
    // The input-box service is used when one is set, otherwise a Qt dialog. A cancelled dialog
    // yields empty text, which counts as Invalid and gives 100.
    const QString answer = m_core.services().inputBox ? m_core.services().inputBox(prompt, title)
                                                      : QInputDialog::getText(this, title, prompt);
    const AutoSaveAmount amount = autoSaveAmount(answer);
    if (amount.kind == AutoSaveAmount::Kind::Overflow) {
        m_core.ShowMsgBox(QStringLiteral("Invalid number of changes. Closest value inserted."),
            QStringLiteral("The amount of changes between saves can be between 0 and 2147483647 only."),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
    } else if (amount.kind == AutoSaveAmount::Kind::Invalid) {
        m_core.ShowMsgBox(
            QStringLiteral("Invalid entry. Reverting to default (100) number of changes between saves."), QString(),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
    }
    document->lSaveStart = amount.amount;
    document->CurrentStart = 0;
}

// Runs as the menu opens, so the greying applies first and the document-specific states below
// override it for Save, Save Selection and Revert.
void frmMain::mnuFile_Click()
{
    EnableDocumentMenus();
    DocumentWindow *document = ActiveForm();
    if (!document)
        return;
    setMenuEnabled("mnuFileSave", document->bChanged);
    setMenuEnabled("mnuFileSaveSelection", document->rtfText->SelLength() != 0);
    setMenuEnabled("mnuFileRevert", !document->FileName().isEmpty());
    if (QAction *item = qel::findMenuItem(this, QStringLiteral("mnuFileAutoSave")))
        item->setChecked(document->bAutoSave);
}

// ---- printing ----

void frmMain::mnuFilePrint_Click()
{
    DocumentWindow *document = ActiveForm();
    if (!document) {
        ShowNoWindowsNotice();
        return;
    }
    // Prints with the document's own margins, and any failure is reported under "printing".
    if (const qel::Status failed = PrintRTF(m_core, *document->rtfText, document->lngLeftMargin, document->lngTopMargin,
            document->lngRightMargin, document->lngBottomMargin, this))
        m_core.HandleError(QStringLiteral("printing"), Unspecified, *failed);
}

void frmMain::mnuFilePageSetup_Click()
{
    frmPageSetup::showFor(m_core, *this);
}

// ---- the file information window ----

void frmMain::mnuFileGetInfo_Click()
{
    frmGetInfo::showFor(m_core, *this, m_core.links());
}

} // namespace penwhistle
