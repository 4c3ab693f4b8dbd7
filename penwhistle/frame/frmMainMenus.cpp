// The frame's menu bar, the greying of the document menus while no document is open, the shortcut texts in the
// captions and the end of a status-bar notice.
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/frmAbout.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace penwhistle {

namespace {

// the items that get their shortcut text after a tab at start-up; the keys themselves are handled by the
// document window, the rich text box or the MDI area
const std::pair<const char *, const char *> ShortcutCaptions[] = {
    {"mnuFileCloseAll", "Ctrl+Shift+W"},
    {"mnuFileSaveAs", "Ctrl+Shift+S"},
    {"mnuInsertNonbreakingSpace", "Ctrl+Space"},
    {"mnuEditDelPrevWord", "Ctrl+Bksp"},
    {"mnuEditDelNextWord", "Ctrl+Del"},
    {"mnuGoToEnd", "Ctrl+End"},
    {"mnuEditGoTo", "Ctrl+Home"},
    {"mnuGoToLineAbove", "Ctrl+Up"},
    {"mnuGoToLineBelow", "Ctrl+Down"},
    {"mnuInsertAccentGrave", "Ctrl+`"},
    {"mnuInsertAccentAcute", "Ctrl+'"},
    {"mnuInsertAccentTilde", "Ctrl+Shift+`"},
    {"mnuInsertAccentUmlaut", "Ctrl+;"},
    {"mnuInsertAccentCaret", "Ctrl+Shift+6"},
    {"mnuInsertAccentCedilla", "Ctrl+,"},
    {"mnuGoToPrevWord", "Ctrl+Left"},
    {"mnuGoToNextWord", "Ctrl+Right"},
    {"mnuEditSelectAll", "Ctrl+A"},
    {"mnuFormatCaseToggleCaps", "Ctrl+Shift+A"},
    {"mnuWindowNext", "Ctrl+F6"},
    {"mnuFormatAlignLeft", "Ctrl+L"},
    {"mnuFormatAlignCenter", "Ctrl+E"},
    {"mnuFormatAlignRight", "Ctrl+R"},
    {"mnuFormatAlignJustify", "Ctrl+J"},
    {"mnuFormatSuperscript", "Ctrl+Shift+="},
    {"mnuFormatSubscript", "Ctrl+="},
    {"mnuEditCopy", "Ctrl+C"},
    {"mnuEditPaste", "Ctrl+V"},
    {"mnuEditCut", "Ctrl+X"},
    {"mnuEditSelectNextWord", "Alt+Right"},
    {"mnuEditSelectPrevWord", "Alt+Left"},
    {"mnuFormatBullet", "Ctrl+Shift+L"},
    {"mnuFormatUseFontNumber(0)", "Alt+1"},
    {"mnuFormatUseFontNumber(1)", "Alt+2"},
    {"mnuFormatUseFontNumber(2)", "Alt+3"},
    {"mnuFormatUseFontNumber(3)", "Alt+4"},
};

} // namespace

// Builds the top menus in menu-bar order, adds Live Word Count and About, then hides empty menus.
// Each menu refreshes its greying as it opens.
void frmMain::createTopMenus()
{
    // captions that are numbers come from the string table when the load localises the frame
    const auto topMenu = [this](QMenu *&menu, const char *name, const char *caption) {
        menu = qel::addSubMenu(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        menuBar()->addMenu(menu);
    };
    topMenu(mnuEdit, "mnuEdit", "1013");
    topMenu(mnuView, "mnuView", "&View");
    createViewMenu();
    topMenu(mnuGo, "mnuGo", "1071");
    topMenu(mnuInsert, "mnuInsert", "1080");
    topMenu(mnuFormat, "mnuFormat", "F&ormat");
    topMenu(mnuTools, "mnuTools", "1148");
    QAction *mnuToolsLiveWC = qel::addMenuItem(mnuTools, QStringLiteral("mnuToolsLiveWC"), QStringLiteral("1151"));
    mnuToolsLiveWC->setCheckable(true);
    // the handler sets the check mark itself, so Qt's flip of it is undone first
    connect(mnuToolsLiveWC, &QAction::triggered, this, [this, mnuToolsLiveWC](bool checked) {
        mnuToolsLiveWC->setChecked(!checked);
        mnuToolsLiveWC_Click();
    });
    topMenu(mnuTable, "mnuTable", "&Table");
    topMenu(mnuWindow, "mnuWindow", "&Window");
    createWindowMenu();
    topMenu(mnuHelp, "mnuHelp", "&Help");
    QAction *mnuHelpAbout = qel::addMenuItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("1034"));
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);

    // Runs before the visibility check, because the items it adds decide which menus are empty.
    createDialogItems();
    // a menu whose commands are not there yet stays off the menu bar
    for (QMenu *menu : {mnuEdit, mnuGo, mnuInsert, mnuFormat, mnuTable})
        menu->menuAction()->setVisible(!menu->isEmpty());

    connect(mnuEdit, &QMenu::aboutToShow, this, &frmMain::mnuEdit_Click);
    connect(mnuGo, &QMenu::aboutToShow, this, &frmMain::mnuGo_Click);
    connect(mnuInsert, &QMenu::aboutToShow, this, &frmMain::mnuInsert_Click);
    connect(mnuFormat, &QMenu::aboutToShow, this, &frmMain::mnuFormat_Click);
    connect(mnuTools, &QMenu::aboutToShow, this, &frmMain::mnuTools_Click);
    connect(mnuTable, &QMenu::aboutToShow, this, &frmMain::mnuTable_Click);
}

// Built once on first call and shared after that. These items are greyed while no document is
// active, and names with no matching item or menu are skipped.
const std::vector<QString> &frmMain::documentMenuNames()
{
    static const std::vector<QString> names = [] {
        const char *const list[] = {// File
            "mnuFileClose", "mnuFileCloseAll", "mnuFilePrint", "mnuFileRevert", "mnuFileAutoSave", "mnuFileSave",
            "mnuFileSaveAll", "mnuFileSaveAs", "mnuFileSaveSelection",
            // Edit, with Go's "Beginning" among them
            "mnuEditAppend", "mnuEditChgProtection", "mnuEditClear", "mnuEditCopy", "mnuEditCut", "mnuEditDelNextWord",
            "mnuEditDelPrevWord", "mnuEditFindNext", "mnuEditFindReplace", "mnuEditGoTo", "mnuEditIncrementalFind",
            "mnuEditLineSelect", "mnuEditPaste", "mnuEditPastePlain", "mnuEditRedo", "mnuEditUndoReplace",
            "mnuEditSelAftCur", "mnuEditSelBefCur", "mnuEditSelectAll", "mnuEditSelectNextWord",
            "mnuEditSelectPrevWord", "mnuEditSelUpTo", "mnuEditUndo",
            // File again
            "mnuFilePageSetup",
            // View
            "mnuViewRTF", "mnuViewMode(0)", "mnuViewMode(1)", "mnuViewMode(2)", "mnuViewRuler",
            // Go
            "mnuGoTo", "mnuGoToEnd", "mnuGoToLine", "mnuGoToLineAbove", "mnuGoToLineBelow", "mnuGoToNextWord",
            "mnuGoToPrevWord",
            // Insert
            "mnuInsertAccent", "mnuInsertCharacter", "mnuInsertCitation", "mnuInsertDateandTime", "mnuInsertDummyText",
            "mnuInsertHTMLXML", "mnuInsertNonbreakingSpace", "mnuInsertObject", "mnuInsertSGMLCurrentFontInfo",
            "mnuInsertUSymbol", "mnuInsertKS",
            // Format
            "mnuFormatUnderlineStyle", "mnuFormatReplaceFonts", "mnuFormatFontsInDocument", "mnuFormatAlignment",
            "mnuFormatBullet", "mnuFormatCaseLowercase", "mnuFormatCaseUppercase", "mnuFormatCaseToggleCaps",
            "mnuFormatFontCase", "mnuFormatFontScript", "mnuFormatHC", "mnuFormatHighlight(0)", "mnuFormatParagraph",
            "mnuFormatBulletStyle", "mnuFormatRealQuotes", "mnuFormatReplaceDQ", "mnuFormatstrikethru",
            "mnuFormatStyle", "mnuFormatTabs", "mnuFormatToggleFont", "mnuFormatUseFont",
            // Tools
            "mnuToolsDocStatistics", "mnuToolsExtras", "mnuToolsLiveWC", "mnuToolsMakeOpenBookFromCurrentFiles",
            "mnuToolsUnlimitMaxLength",
            // Table
            "mnuTableAddColumn", "mnuTableElastic", "mnuTableInsert",
            // Insert again
            "mnuInsertImage"};
        std::vector<QString> all;
        for (const char *name : list)
            all.push_back(QString::fromLatin1(name));
        return all;
    }();
    return names;
}

// Looks for an item first, then for a submenu's action, so names such as "mnuFormatAlignment" grey
// a whole submenu. Returns null when neither exists.
QAction *frmMain::menuItem(const QString &name) const
{
    if (QAction *item = qel::findMenuItem(this, name))
        return item;
    if (QMenu *menu = qel::findMenu(this, name))
        return menu->menuAction();
    return nullptr;
}

void frmMain::EnableDocumentMenus()
{
    // Every listed item is enabled exactly when a document window is active.
    const bool enabled = ActiveForm() != nullptr;
    for (const QString &name : documentMenuNames()) {
        if (QAction *item = menuItem(name))
            item->setEnabled(enabled);
    }
}

void frmMain::ShowNoWindowsNotice()
{
    m_core.ShowNotice(m_core.str(StringId::NoWindowsOpen));
}

// Each call appends another tab and key text, so a caption gets its keys twice if this runs twice
// for the same item.
void frmMain::AppendShortcutText(QAction *item, const QString &keys)
{
    if (item)
        item->setText(item->text() + u'\t' + keys);
}

// Items that do not exist are passed on as null and skipped.
void frmMain::SetShortcutCaptions()
{
    for (const auto &[name, keys] : ShortcutCaptions)
        AppendShortcutText(menuItem(QString::fromLatin1(name)), QString::fromLatin1(keys));
}

void frmMain::mnuEdit_Click()
{
    EnableDocumentMenus();
}

void frmMain::mnuGo_Click()
{
    EnableDocumentMenus();
}

void frmMain::mnuInsert_Click()
{
    EnableDocumentMenus();
}

void frmMain::mnuFormat_Click()
{
    EnableDocumentMenus();
}

// Tools also refreshes the statistics caption each time it opens.
void frmMain::mnuTools_Click()
{
    EnableDocumentMenus();
    refreshStatisticsCaption();
}

void frmMain::mnuTable_Click()
{
    EnableDocumentMenus();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout::showFor(m_core, *this);
}

// Ends a status notice: it clears the simple label, then either runs the live count or shows
// "Ready", and stops the timer so each start gives one tick.
void frmMain::tmrTimer_Timer()
{
    setLblSimple(QString());
    if (m_core.g.bLiveWordCount)
        tmrLiveWC_Timer();
    else
        setLblStatus(0, m_core.str(StringId::Ready));
    tmrTimer->stop();
}

} // namespace penwhistle
