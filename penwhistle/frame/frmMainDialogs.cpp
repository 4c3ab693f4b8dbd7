// The menu items that open the editor's dialogs and floating windows.
#include "penwhistle/frame/frmMain.h"

#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmCitation.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/dialogs/frmReplaceFonts.h"
#include "penwhistle/dialogs/frmTabStops.h"
#include "penwhistle/dialogs/frmTables.h"
#include "penwhistle/dialogs/frmWordCount.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>

namespace penwhistle {

// Each entry gives an item's object name, a numeric caption, an optional shortcut and the frmMain
// handler its click runs; Shift+F4 and Ctrl+T open the character and tab-stop dialogs from the
// keyboard.
void frmMain::createDialogItems()
{
    addMenuItems(mnuEdit, {{"mnuEditPreferences", "1056", {}, &frmMain::mnuEditPreferences_Click}});
    addMenuItems(mnuInsert,
        {
            {"mnuInsertCharacter", "1087", QKeySequence(Qt::SHIFT | Qt::Key_F4), &frmMain::mnuInsertCharacter_Click},
            {"mnuInsertCitation", "1089", {}, &frmMain::mnuInsertCitation_Click},
        });
    addMenuItems(mnuFormat,
        {
            {"mnuFormatReplaceFonts", "1105", {}, &frmMain::mnuFormatReplaceFonts_Click},
            {"mnuFormatParagraph", "1106", {}, &frmMain::mnuFormatParagraph_Click},
            {"mnuFormatTabs", "1119", QKeySequence(Qt::CTRL | Qt::Key_T), &frmMain::mnuFormatTabs_Click},
        });
    addMenuItems(mnuTable, {{"mnuTableInsert", "1161", {}, &frmMain::mnuTableInsert_Click}});

    // Document Info stands first in the Tools menu
    QAction *statistics = new QAction(QStringLiteral("1149"), mnuTools);
    statistics->setObjectName(QStringLiteral("mnuToolsDocStatistics"));
    // value(0) yields a null action when the Tools menu is empty, and inserting before null
    // appends, so the item still ends up first.
    mnuTools->insertAction(mnuTools->actions().value(0), statistics);
    connect(statistics, &QAction::triggered, this, &frmMain::mnuToolsDocStatistics_Click);

    // This assignment replaces whatever showPreferences held before, so whichever assignment runs
    // last decides what the start-up option opens.
    showPreferences = [this] {
        frmPrefs::showFor(m_core, *this, {}, frmPrefs::Show::Modeless);
    };
}

void frmMain::mnuEditPreferences_Click()
{
    // Unlike showPreferences, this call passes no display option, so showFor's own default
    // applies.
    frmPrefs::showFor(m_core, *this, {});
}

void frmMain::mnuInsertCharacter_Click()
{
    frmCharacters::showFor(m_core, *this);
}

void frmMain::mnuInsertCitation_Click()
{
    frmCitation::showFor(m_core, *this);
}

void frmMain::mnuFormatReplaceFonts_Click()
{
    frmReplaceFonts::showFor(m_core, *this);
}

void frmMain::mnuFormatParagraph_Click()
{
    frmFormat::showFor(m_core, *this);
}

void frmMain::mnuFormatTabs_Click()
{
    frmTabStops::showFor(m_core, *this);
}

void frmMain::mnuTableInsert_Click()
{
    frmTables::showFor(m_core, *this);
}

void frmMain::mnuToolsDocStatistics_Click()
{
    frmWordCount::showFor(m_core, *this);
}

// Document Info names the selection while text is selected.
void frmMain::refreshStatisticsCaption()
{
    // The item is found by the object name createDialogItems gave it; if that has not run yet, the
    // caption is left alone.
    QAction *statistics = qel::findMenuItem(this, QStringLiteral("mnuToolsDocStatistics"));
    if (!statistics)
        return;
    const DocumentWindow *document = ActiveForm();
    // No active document, no text box or an empty selection all fall back to 1149, the caption the
    // item was created with.
    const bool selection = document && document->rtfText && document->rtfText->SelLength() > 0;
    statistics->setText(m_core.str(selection ? 1150 : 1149));
}

} // namespace penwhistle
