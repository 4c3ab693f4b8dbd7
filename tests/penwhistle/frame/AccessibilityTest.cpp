// What a screen reader finds on the word processor's frame: the drawn buttons of the tool bar and the format bar,
// the QuickFont controls and the symbol bar are named, pressable objects, and pressing one does what its click does.
#include "penwhistle/frame/InsertRules.h"
#include "penwhistle/frame/ToolBar.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

namespace {

class FrameAccessibilityTest : public OpenDocumentFixture
{
protected:
    QAccessibleInterface *button(const QString &name, const QString &container = {}) const
    {
        QAccessibleInterface *found = qel::test::findAccessibleButton(frame, name, container);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    // The names of the bar's drawn buttons, in order.
    static QStringList buttonNames(QWidget *bar)
    {
        QStringList names;
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; i < object->childCount(); ++i) {
            QAccessibleInterface *child = object->child(i);
            if (!child->object() && qel::test::isButtonLike(child))
                names << child->text(QAccessible::Name);
        }
        return names;
    }
};

} // namespace

// buttonFaults returns one line per fault, so the failure message gives the count and then each
// fault on its own line.
TEST_F(FrameAccessibilityTest, EveryButtonOfTheFrameIsNamedAndPressable)
{
    const QStringList faults = qel::test::buttonFaults(frame);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
    // The tool bar's 15 names are checked in drawn order. Only button-like children are counted,
    // so the format bar's 13 names leave out the places of its layout that are not button-like.
    EXPECT_EQ(buttonNames(&frame->toolBar()),
        QStringList({"New", "Open", "Open Recent", "Save", "Print", "Find/Replace", "Cut", "Copy", "Paste", "Undo",
            "Redo", "Insert Image", "Insert Date and Time", "Date and Time Formats", "Insert Symbol"}));
    EXPECT_EQ(buttonNames(&frame->formatBar()),
        QStringList({"Bold", "Italic", "Underline", "Underline Style", "Strikethrough", "Align Left", "Center",
            "Align Right", "Justify", "Bullets", "Bullets and Numbering", "Superscript", "Subscript"}));
    // the QuickFont slots, the swatch and the symbols
    for (const char *name : {"N", "2", "3", "R", "QuickFont Color", "×", "é", "ü"})
        EXPECT_NE(button(QString::fromUtf8(name)), nullptr);
}

// The RTF holds one Arial paragraph, and select(0, 5) covers the word "plain". The Bold object is
// a check box whose checked state follows the selection after the press.
TEST_F(FrameAccessibilityTest, BoldsPressActionBoldsTheSelectionAndShowsItChecked)
{
    box->SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 plain text\\par}"));
    select(0, 5);
    QAccessibleInterface *bold = button(QStringLiteral("Bold"));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->role(), QAccessible::CheckBox);
    EXPECT_FALSE(bold->state().checked);
    ASSERT_TRUE(qel::test::pressAccessible(bold));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_TRUE(bold->state().checked);
    // Index 0 among the format bar's accessible children shows that Bold is its first drawn
    // button.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&frame->formatBar())->indexOfChild(bold), 0);
}

// select(1, 0) leaves the caret between "a" and "b" with nothing selected, so pressing "é" inserts
// it there to give "aéb".
TEST_F(FrameAccessibilityTest, ASymbolsPressActionTypesItAndAQuickFontsMakesItCurrent)
{
    box->SetText(QStringLiteral("ab"));
    select(1, 0);
    ASSERT_TRUE(qel::test::pressAccessible(button(QStringLiteral("é"))));
    EXPECT_EQ(box->Text(), QStringLiteral("aéb"));

    // The slot named "3" has QuickFont index 2, since the indices count from zero. Pressing it
    // makes that slot current and applies its size of 14 to the selection.
    ASSERT_TRUE(qel::test::pressAccessible(button(QStringLiteral("3"))));
    EXPECT_EQ(frame->formatBar().quickFont().lngQuickFontIndex, 2);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(14));
}

// The menu item's text holds its shortcut after a tab. Its accessible name stops before the tab,
// and the shortcut is given separately as the Accelerator.
TEST_F(FrameAccessibilityTest, MenuItemsAreNamedWithoutTheirShortcutTextWhichIsTheirShortcut)
{
    QAction *copy = frame->menus().menuItem(QStringLiteral("mnuEditCopy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->text().contains(u'\t'));
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(copy);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Copy"));
    EXPECT_EQ(item->text(QAccessible::Accelerator), QStringLiteral("Ctrl+C"));
    // every item of every menu, as a screen reader walks them from the menu bar
    QStringList withTabs;
    for (QAccessibleInterface *object : qel::test::accessibleTree(frame)) {
        if (object->role() == QAccessible::MenuItem && object->text(QAccessible::Name).contains(u'\t'))
            withTabs << object->text(QAccessible::Name);
    }
    EXPECT_TRUE(withTabs.isEmpty()) << qPrintable(withTabs.join(u'\n'));
}

// Each item's caption stays "Date and Time" until its menu opens, but its accessible name is
// already the text that item inserts.
TEST_F(FrameAccessibilityTest, EachDateAndTimeItemIsNamedByWhatItInserts)
{
    QStringList names;
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        QAction *item = frame->menus().menuItem(QStringLiteral("mnuInsertDateTime(%1)").arg(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Date and Time")); // the caption until the menu opens
        const QString name = QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
        EXPECT_EQ(name, frame->commands().insert.dateTimeText(i));
        names << name;
    }
    // Once duplicates are removed, a size still equal to DateTimeFormatCount shows that no two
    // items share a name.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), DateTimeFormatCount);
}

TEST_F(FrameAccessibilityTest, TheFrameIsAWindowAndItsBoxesAreNamed)
{
    // An empty string from windowFault means the frame has no window fault.
    EXPECT_EQ(qel::test::windowFault(frame), QString());
    // a document's text is read under its window, named by the document's title
    const QStringList faults
        = qel::test::fieldFaults(frame).filter(QRegularExpression(QStringLiteral("^(?!.*/rtfText:)")));
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
}
