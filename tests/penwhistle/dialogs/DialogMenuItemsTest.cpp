/*
 * Checks menu wiring while a document is open. Each menu item, found by its object name, must have
 * a localised caption and, when triggered, open its dialog as a visible child of the frame. The
 * Tools menu's first item changes its caption depending on the selection each time the menu is
 * about to show.
 */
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
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QMenu>
#include <functional>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

class DialogMenuItemsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
    }
};

TEST_F(DialogMenuItemsTest, EachItemOpensItsWindowOverTheActiveDocument)
{
    // A second document is loaded, and the test requires an active document before the items are
    // triggered.
    frame->LoadNewDoc();
    ASSERT_NE(active(), nullptr);
    struct Case
    {
        const char *item;
        // findChild searches the frame's children, so a dialog is found only when it is parented
        // under the frame.
        std::function<QWidget *()> find;
    };
    const Case cases[] = {
        {"mnuEditPreferences", [this] { return frame->findChild<frmPrefs *>(); }},
        {"mnuInsertCharacter", [this] { return frame->findChild<frmCharacters *>(); }},
        {"mnuInsertCitation", [this] { return frame->findChild<frmCitation *>(); }},
        {"mnuFormatReplaceFonts", [this] { return frame->findChild<frmReplaceFonts *>(); }},
        {"mnuFormatParagraph", [this] { return frame->findChild<frmFormat *>(); }},
        {"mnuFormatTabs", [this] { return frame->findChild<frmTabStops *>(); }},
        {"mnuTableInsert", [this] { return frame->findChild<frmTables *>(); }},
        {"mnuToolsDocStatistics", [this] { return frame->findChild<frmWordCount *>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *action = qel::findMenuItem(frame, QString::fromLatin1(c.item));
        ASSERT_NE(action, nullptr);
        // The failure message treats a caption that begins with a digit as not localised.
        EXPECT_FALSE(action->text().front().isDigit()) << "caption not localised: " << action->text().toStdString();
        action->trigger();
        QWidget *window = c.find();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Each dialog is deleted before the next item is triggered.
        delete window;
    }
}

TEST_F(DialogMenuItemsTest, DocumentInfoNamesTheSelectionWhileTextIsSelected)
{
    frame->LoadNewDoc();
    active()->rtfText->SetText(QStringLiteral("two words"));
    QMenu *tools = qel::findMenu(frame, QStringLiteral("mnuTools"));
    QAction *statistics = qel::findMenuItem(frame, QStringLiteral("mnuToolsDocStatistics"));
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(statistics, nullptr);
    // The statistics item must be the first action in Tools.
    EXPECT_EQ(tools->actions().value(0), statistics);

    active()->rtfText->SetSelLength(0);
    // aboutToShow is emitted by hand to run the caption update: an empty selection gives
    // "Document", and three selected characters give "Selection".
    emit tools->aboutToShow();
    EXPECT_EQ(statistics->text(), QStringLiteral("Document &Info..."));
    active()->rtfText->SetSelStart(0);
    active()->rtfText->SetSelLength(3);
    emit tools->aboutToShow();
    EXPECT_EQ(statistics->text(), QStringLiteral("Selection &Info..."));
}
