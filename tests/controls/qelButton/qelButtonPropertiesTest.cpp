/*
 * Checks how qelButton saves and loads its properties through a PropertyBag. It covers which keys
 * a new control writes and in what order, what absent keys read as, and that a write, read and
 * write again loses nothing. It also checks the signals raised by setters, mouse clicks and the
 * Space key. The fixture installs the classic system colour table before each test and clears it
 * afterwards, because several expected values are system colours looked up through SysColors.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/ui/PropertyBag.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel;

class qelButtonProperties : public ::testing::Test
{
protected:
    void SetUp() override { SysColors::setTable(SysColors::classicTable()); }
    // Clearing the table with nullopt keeps one test's changed table from reaching the next.
    void TearDown() override { SysColors::setTable(std::nullopt); }
};

TEST_F(qelButtonProperties, ANewControlWritesExactlyItsNonDefaultKeysInTableOrder)
{
    qelButton button;
    button.setObjectName(QStringLiteral("qelButton1"));
    button.InitProperties();
    PropertyBag bag;
    button.WriteProperties(bag);
    // Only keys whose values differ from their absent values are written, and always in this fixed
    // order. A new control's Caption is its object name.
    EXPECT_EQ(bag.keys(), (QStringList {"Icon", "Style", "Caption", "iNonThemeStyle", "Tooltiptitle", "ToolTipIcon",
                                        "ToolTipType", "ttBackColor", "Font"}));
    EXPECT_EQ(bag.ReadProperty("Style").toInt(), 0);
    EXPECT_EQ(bag.ReadProperty("Caption").toString(), QStringLiteral("qelButton1"));
    EXPECT_EQ(bag.ReadProperty("iNonThemeStyle").toInt(), 0);
    EXPECT_EQ(bag.ReadProperty("ToolTipType").toInt(), 0);
    EXPECT_EQ(bag.ReadProperty("ttBackColor").toLongLong(), 0);
}

TEST_F(qelButtonProperties, TooltipColoursOfZeroAreWrittenUnlessTheSystemColourIsZero)
{
    // the classic scheme's tooltip text is black (0), so a new control omits "ttForeColor" there
    SysColorTable table = SysColors::classicTable();
    // A non-zero info text colour makes a zero ttForeColor differ from the system value, so both
    // zero tooltip colours are written.
    table[COLOR_INFOTEXT] = rgb(0, 0, 1);
    SysColors::setTable(table);
    qelButton button;
    button.InitProperties();
    PropertyBag bag;
    button.WriteProperties(bag);
    EXPECT_TRUE(bag.contains("ttBackColor"));
    EXPECT_TRUE(bag.contains("ttForeColor"));
}

TEST_F(qelButtonProperties, AbsentKeysReadTheirAbsentValues)
{
    qelButton button;
    button.SetExtenderToolTipText(QStringLiteral("from the form"));
    button.ReadProperties(PropertyBag {});
    // Absent values differ from what InitProperties sets. An empty bag reads Style 3,
    // NonThemeStyle 5 and ToolTipType 1, while a new control writes 0 for each. The tooltip comes
    // from the container text.
    EXPECT_EQ(button.Style(), 3);
    EXPECT_EQ(button.NonThemeStyle(), 5);
    EXPECT_EQ(button.ToolTipType(), 1);
    EXPECT_EQ(button.ToolTip(), QStringLiteral("from the form"));
    EXPECT_EQ(button.Caption(), QString());
    EXPECT_EQ(button.IconAlign(), 0);
    EXPECT_FALSE(button.Icon().has_value());
    EXPECT_EQ(button.ToolTipBackColor(), SysColors::Get(COLOR_INFOBK));
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.state(), qelButton::StateNormal);
}

TEST_F(qelButtonProperties, LowerCaseKeysOfStoredFormsAreFound)
{
    qelButton button;
    // Keys match regardless of case, so lower-case keys from stored forms still load.
    button.ReadProperties(PropertyBag {{"usecustomcolors", true}, {"style", 8}, {"inonthemestyle", 0},
                                       {"caption", "Copy"}, {"ttbackcolor", 255}});
    EXPECT_TRUE(button.UseCustomColors());
    EXPECT_EQ(button.Style(), 8);
    EXPECT_EQ(button.NonThemeStyle(), 0);
    EXPECT_EQ(button.Caption(), QStringLiteral("Copy"));
    EXPECT_EQ(button.ToolTipBackColor(), 255u);
}

TEST_F(qelButtonProperties, AColourEqualToTheSystemColourFollowsTheUsersScheme)
{
    qelButton saved;
    saved.InitProperties();
    ASSERT_EQ(saved.BackColor(), SysColors::Get(COLOR_BTNFACE));
    PropertyBag bag;
    saved.WriteProperties(bag);
    // A BackColor equal to the system face colour is left out of the bag. Loading under another
    // scheme then yields that scheme's face colour.
    EXPECT_FALSE(bag.contains("BackColor"));

    SysColorTable other = SysColors::classicTable();
    other[COLOR_BTNFACE] = rgb(10, 20, 30);
    SysColors::setTable(other);
    qelButton loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.BackColor(), rgb(10, 20, 30));
}

TEST_F(qelButtonProperties, WriteThenReadLosesNothing)
{
    qelButton original;
    original.InitProperties();
    original.SetStyle(8);
    original.SetCaption(QStringLiteral("Launch it !"));
    original.SetIconSize(48);
    original.SetCaptionAlign(4);
    original.SetIconAlign(3);
    original.SetNonThemeStyle(6);
    original.SetButtonType(1);
    original.SetValue(true);
    original.SetHighlightColor(rgb(1, 2, 3));
    original.SetFont(QFont(QStringLiteral("Verdana"), 12));
    PropertyBag bag;
    original.WriteProperties(bag);

    qelButton copy;
    copy.ReadProperties(bag);
    PropertyBag again;
    copy.WriteProperties(again);
    // A second write from the copy must produce the same key list, and the getters confirm each
    // value survived.
    EXPECT_EQ(again.keys(), bag.keys());
    EXPECT_EQ(copy.Style(), 8);
    EXPECT_EQ(copy.Caption(), QStringLiteral("Launch it !"));
    EXPECT_EQ(copy.IconSize(), 48);
    EXPECT_EQ(copy.CaptionAlign(), 4);
    EXPECT_EQ(copy.IconAlign(), 3);
    EXPECT_EQ(copy.NonThemeStyle(), 6);
    EXPECT_TRUE(copy.Value());
    EXPECT_EQ(copy.HighlightColor(), rgb(1, 2, 3));
    EXPECT_EQ(copy.Font().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(copy.Icon().has_value());
}

TEST_F(qelButtonProperties, SettersNotifyTheContainerByPropertyName)
{
    qelButton button;
    QSignalSpy changed(&button, &qelButton::PropertyChanged);
    button.SetCaption(QStringLiteral("Go"));
    button.SetToolTipBackColor(5);
    button.SetEnabled(false);
    // PropertyChanged carries the property name as its first argument and fires once per setter,
    // in call order.
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Caption"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("ToolTipBackColor"));
    EXPECT_EQ(changed.at(2).at(0).toString(), QStringLiteral("Enabled"));
}

TEST_F(qelButtonProperties, ALeftClickRaisesClickAndADisabledButtonRaisesNothing)
{
    QWidget form;
    auto *button = new qelButton(&form);
    button->ReadProperties(PropertyBag {{"Caption", "Copy"}, {"Style", 8}});
    button->resize(80, 24);
    // A shown form lets QTest::mouseClick reach the button. Only the left button raises Click.
    form.show();
    QSignalSpy clicked(button, &qelButton::Click);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);

    // Grabbed while enabled so the disabled painting can be compared against it.
    const QImage enabledLook = button->grab().toImage();
    button->SetEnabled(false);
    // the repaint that follows settles a disabled control in the disabled state
    EXPECT_EQ(button->state(), qelButton::StateDisabled);
    EXPECT_NE(button->grab().toImage(), enabledLook);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(qelButtonProperties, AToggleFlipsItsValueBeforeClick)
{
    qelButton button;
    button.ReadProperties(PropertyBag {{"ButtonType", 1}});
    button.resize(40, 20);
    bool valueAtClick = false;
    // Reads Value inside the Click handler, proving the toggle flips before Click is raised.
    QObject::connect(&button, &qelButton::Click, &button, [&] { valueAtClick = button.Value(); });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(valueAtClick);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.Value());
}

TEST_F(qelButtonProperties, TheSpaceKeyClicksOncePerPress)
{
    qelButton button;
    button.resize(40, 20);
    QSignalSpy clicked(&button, &qelButton::Click);
    // keyClick sends a press and a release, and the pair must give exactly one Click.
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
}
