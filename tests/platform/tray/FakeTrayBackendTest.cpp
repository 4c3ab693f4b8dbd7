/*
 * Tests two tray backends. QtTrayBackend, tested only where the desktop has no tray, must take
 * every call without effect and without creating child objects. FakeTrayBackend must record the
 * calls made to it and emit activated and messageClicked when the test drives them through
 * activate and clickMessage.
 */
#include "platform/tray/FakeTrayBackend.h"

#include "platform/tray/QtTrayBackend.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qel;

TEST(QtTrayBackend, WithoutATrayEveryCallReturnsWithoutEffect)
{
    QtTrayBackend tray;
    if (tray.isAvailable())
        GTEST_SKIP() << "this desktop has a tray";
    EXPECT_TRUE(tray.hostId().isEmpty());
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    tray.showIcon(QIcon(picture), QStringLiteral("tip"));
    tray.showMessage(QStringLiteral("t"), QStringLiteral("m"), TrayBackend::MessageIcon::Information, 1000);
    tray.closeMessage();
    tray.hideIcon();
    // None of the calls may create a child object when there is no tray.
    EXPECT_TRUE(tray.findChildren<QObject *>().isEmpty());
}

TEST(FakeTrayBackend, RecordsCallsAndDrivesTheDesktopSignals)
{
    FakeTrayBackend tray;
    QSignalSpy activated(&tray, &TrayBackend::activated);
    QSignalSpy clicked(&tray, &TrayBackend::messageClicked);
    tray.showIcon(QIcon(), QStringLiteral("tip"));
    tray.showMessage(QStringLiteral("title"), QStringLiteral("text"), TrayBackend::MessageIcon::Warning, 500);
    tray.hideIcon();
    tray.activate(TrayBackend::Activation::Context);
    tray.clickMessage();
    // activate and clickMessage emit signals only and are not recorded as calls. Hiding clears
    // visible but keeps the last tooltip.
    EXPECT_EQ(tray.calls, QStringList({"show", "message", "hide"}));
    EXPECT_FALSE(tray.visible);
    EXPECT_EQ(tray.toolTip, "tip");
    EXPECT_EQ(tray.lastMilliseconds, 500);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].value<TrayBackend::Activation>(), TrayBackend::Activation::Context);
    EXPECT_EQ(clicked.count(), 1);
}
