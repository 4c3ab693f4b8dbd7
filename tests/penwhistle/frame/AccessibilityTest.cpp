// What a screen reader finds on the word processor's frame: the drawn buttons of the tool bar and the format bar,
// the QuickFont controls and the symbol bar are named, pressable objects, and pressing one does what its click does.
#include "penwhistle/frame/ToolBar.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessibleActionInterface>
#include <QApplication>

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

TEST_F(FrameAccessibilityTest, EveryButtonOfTheFrameIsNamedAndPressable)
{
    const QStringList faults = qel::test::buttonFaults(frame);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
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
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&frame->formatBar())->indexOfChild(bold), 0);
}

TEST_F(FrameAccessibilityTest, ASymbolsPressActionTypesItAndAQuickFontsMakesItCurrent)
{
    box->SetText(QStringLiteral("ab"));
    select(1, 0);
    ASSERT_TRUE(qel::test::pressAccessible(button(QStringLiteral("é"))));
    EXPECT_EQ(box->Text(), QStringLiteral("aéb"));

    ASSERT_TRUE(qel::test::pressAccessible(button(QStringLiteral("3"))));
    EXPECT_EQ(frame->formatBar().quickFont().lngQuickFontIndex, 2);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(14));
}
