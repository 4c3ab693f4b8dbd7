/*
 * Checks that a ControlSite reads a control's ambient values from its parent widget: the font, and
 * the palette's Window and WindowText colours as back and fore colours. The parent's palette and
 * font are set before the child is made, so the child has nothing of its own to report.
 */
#include "platform/ui/ControlSite.h"

#include "tests/support/FakeMessageBox.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qel;

TEST(ControlSite, AmbientValuesComeFromTheControlsParent)
{
    qel::test::FakeMessageBox messages(QStringLiteral("app"));
    const ControlSite site(messages);
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    parent.setPalette(palette);
    QFont font = parent.font();
    font.setPointSize(21);
    parent.setFont(font);
    QWidget control(&parent);
    control.setObjectName(QStringLiteral("cmdGo"));
    EXPECT_TRUE(site.UserMode());
    EXPECT_EQ(site.DisplayName(control), QStringLiteral("cmdGo"));
    EXPECT_EQ(site.Font(control), font);
    EXPECT_EQ(site.BackColor(control), rgb(1, 2, 3));
    EXPECT_EQ(site.ForeColor(control), rgb(4, 5, 6));
    EXPECT_FALSE(site.DisplayAsDefault(control));
    EXPECT_EQ(&site.messageBox(), &messages);

    // A widget with no parent has no ambient font to borrow, so the site falls back to the
    // application's font.
    const QWidget orphan;
    EXPECT_EQ(site.Font(orphan), QApplication::font());
}
