// What a screen reader learns of the suite's drawn buttons: role, name, description, states, a press that runs
// the click, and a name and states that follow the caption, the check and the enabled state.
#include "controls/BTN/BTN.h"
#include "controls/qelButton/qelButton.h"
#include "controls/vbButton/vbButton.h"
#include "platform/ui/PropertyBag.h"
#include "tests/controls/vbButton/vbButtonFixture.h"

#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Fails the calling test if the object offers no press action. An ASSERT inside this void helper
// only returns from the helper, so the caller keeps running after a failure.
void press(QAccessibleInterface *object)
{
    ASSERT_NE(object->actionInterface(), nullptr);
    ASSERT_TRUE(object->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibleButtons : public test::vbButtonTest
{
};

} // namespace

TEST_F(AccessibleButtons, AqelButtonIsNamedByItsCaptionThenItsTooltipThenItsPicturesMeaningNeverByItsGroup)
{
    // The group's title must not become a button's name.
    QGroupBox group(QStringLiteral("VoiceToText Converter"));
    struct Case
    {
        const char *caption;
        const char *tip;
        const char *meaning;
        const char *name;
    };
    // The name comes first from the caption, with its mnemonic ampersand removed and && turned
    // into &. Next comes the tooltip, then the accessible name set by setAccessibleName. A caption
    // of a lone - counts as none. In each case the description is the tooltip.
    const Case cases[] = {
        {"Launch it !", "", "", "Launch it !"},
        {"&Save", "", "", "Save"},
        {"Fish && Chips", "", "", "Fish & Chips"},
        {"", "Opens the file", "Open", "Opens the file"},
        {"-", "", "Open", "Open"},
        {"", "", "Back", "Back"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Owned by the group, so each button is destroyed with it at the end of the test.
        auto *button = new qelButton(&group);
        button->ReadProperties(
            PropertyBag {{"Caption", QString::fromUtf8(each.caption)}, {"ToolTipText", QString::fromUtf8(each.tip)}});
        button->setAccessibleName(QString::fromUtf8(each.meaning));
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(object->role(), QAccessible::PushButton);
        EXPECT_EQ(object->text(QAccessible::Name), QString::fromUtf8(each.name));
        EXPECT_EQ(object->text(QAccessible::Description), QString::fromUtf8(each.tip));
        EXPECT_EQ(object->childCount(), 0);
    }
}

TEST_F(AccessibleButtons, AqelButtonsPressRunsItsClickAndAToggleShowsItsCheck)
{
    qelButton button;
    // ButtonType 1 makes the button a checkable toggle, reported with the CheckBox role.
    button.ReadProperties(PropertyBag {{"Caption", QStringLiteral("Bold")}, {"ButtonType", 1}});
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(object->role(), QAccessible::CheckBox);
    EXPECT_TRUE(object->state().checkable);
    EXPECT_FALSE(object->state().checked);

    QSignalSpy clicks(&button, &qelButton::Click);
    QSignalSpy downs(&button, &qelButton::MouseDown);
    // One press fires MouseDown and Click once each and turns the check on.
    press(object);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_TRUE(button.Value());
    EXPECT_TRUE(object->state().checked);

    button.SetCaption(QStringLiteral("Heavy"));
    EXPECT_EQ(object->text(QAccessible::Name), QStringLiteral("Heavy"));

    // Once disabled, the object reports disabled and a press no longer clicks.
    button.SetEnabled(false);
    EXPECT_TRUE(object->state().disabled);
    press(object);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(AccessibleButtons, AvbButtonAndABTNAreNamedPushButtonsWhosePressClicks)
{
    // CHECK makes the vbButton a checkbox, and its TX caption loses the & of the mnemonic.
    auto button = makeButton(PropertyBag {{"TX", QStringLiteral("&Find")}, {"CHECK", true}});
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(button.get());
    EXPECT_EQ(object->role(), QAccessible::CheckBox);
    EXPECT_EQ(object->text(QAccessible::Name), QStringLiteral("Find"));
    QSignalSpy clicks(button.get(), &vbButton::Click);
    press(object);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(object->state().checked);

    BTN label(m_site);
    label.SetCaption(QStringLiteral("Go"));
    QAccessibleInterface *btn = QAccessible::queryAccessibleInterface(&label);
    EXPECT_EQ(btn->role(), QAccessible::PushButton);
    EXPECT_EQ(btn->text(QAccessible::Name), QStringLiteral("Go"));
    // its caption label is part of its look, not a second button
    EXPECT_EQ(btn->childCount(), 0);
    QSignalSpy btnClicks(&label, &BTN::Click);
    press(btn);
    EXPECT_EQ(btnClicks.count(), 1);
}
