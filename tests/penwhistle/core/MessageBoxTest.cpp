/*
 * Tests the message-box path, where a message, an info line and up to three captions go either to
 * the program's own dialog (recorded by the fake `presenter`) or to the system box (recorded by
 * `systemBox`), and the chosen button comes back as a number. The fixture loads the default
 * preference text first, because the box reads preferences such as `UseSystemMsgBox` and the icon
 * set while it is shown. The second half drives a real `frmDialog` without the fixture. `runBox`
 * queues its action before `exec`, so the action runs inside the modal loop.
 */
#include "penwhistle/core/frmDialog.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::CoreFixture;

class MessageBoxTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Starting from the default text gives every test a known `UseSystemMsgBox` value and a
        // known icon setting.
        core->prefs().strPrefs = PrefsStore::defaultText();
    }
};

TEST_F(MessageBoxTest, CaptionsGoRightToLeftAndStringIdsAreResolved)
{
    // The fake presenter answers boxes in order from this list, so this box returns button 3.
    presenter.answers = {3};
    core->g.iDialogResult = 2;
    // The caption arguments are given last-to-first: "&Save" is the last of the three, yet it
    // lands in `captions[0]`. "1228" and "1059" are resolved through the string table, while "2024
    // report.rtf" is left as it is. The default argument 3 becomes the 0-based `defaultIndex` 2.
    EXPECT_EQ(core->ShowMsgBox(QStringLiteral("1401"), QStringLiteral("2024 report.rtf"), MsgStyle::Question,
                  QStringLiteral("1059"), QStringLiteral("1228"), QStringLiteral("&Save"), 3),
        3);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const OwnBoxContent &box = presenter.shown[0];
    EXPECT_EQ(box.message, QStringLiteral("Could not complete your request because there are no windows open."));
    EXPECT_EQ(box.info, QStringLiteral("2024 report.rtf"));
    EXPECT_EQ(box.captions[0], QStringLiteral("&Save"));
    EXPECT_EQ(box.captions[1], QStringLiteral("&Cancel"));
    EXPECT_EQ(box.captions[2], QStringLiteral("&Don\u2019t Save"));
    EXPECT_EQ(box.iconIndex, MsgIconIndex::Question);
    EXPECT_EQ(box.defaultIndex, 2);
    // The answer also replaces the earlier global result of 2, so callers that read
    // `iDialogResult` see the same value.
    EXPECT_EQ(core->g.iDialogResult, 3);
}

TEST_F(MessageBoxTest, ABoxClosedWithoutAButtonNeverGivesTheEarlierAnswer)
{
    // The second box is answered with 0, as if it were closed without a button. Its result must
    // not carry over the 3 from the first box.
    presenter.answers = {3, 0};
    core->ShowMsgBox(
        QStringLiteral("a"), QString(), 16, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), 0);
    EXPECT_EQ(core->ShowMsgBox(
                  QStringLiteral("b"), QString(), 16, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), 0),
        0);
    EXPECT_EQ(core->g.iDialogResult, 0);
}

TEST_F(MessageBoxTest, TheSystemBoxMapsCaptionsToButtonsAndAnswersToResults)
{
    // Turning on the system box sends every box in the loop to `systemBox`, which is checked at
    // the end by `presenter` staying empty.
    core->prefs().set(QStringLiteral("UseSystemMsgBox"), QStringLiteral("1"));
    struct Case
    {
        const char *name;
        const char *caption3;
        const char *caption2;
        qel::MsgResult answer;
        qel::MsgButtons buttons;
        int result;
    };
    // Each case gives `caption3` and `caption2` while `caption1` is always "&OK". A lone right
    // caption gives OkOnly. Two captions give YesNo, where No maps to 2. Three give YesNoCancel,
    // where No maps to 3 and Cancel to 2. Left and right captions without a middle one still give
    // OkOnly.
    const Case cases[] = {
        {"one caption", "", "", qel::MsgResult::Ok, qel::MsgButtons::OkOnly, 1},
        {"two captions, No", "", "no", qel::MsgResult::No, qel::MsgButtons::YesNo, 2},
        {"three captions, No", "left", "mid", qel::MsgResult::No, qel::MsgButtons::YesNoCancel, 3},
        {"three captions, Cancel", "left", "mid", qel::MsgResult::Cancel, qel::MsgButtons::YesNoCancel, 2},
        {"left and right only", "left", "", qel::MsgResult::Ok, qel::MsgButtons::OkOnly, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is cleared each pass so that `shown[0]` is always this case's box.
        systemBox.shown.clear();
        systemBox.answers = {c.answer};
        EXPECT_EQ(core->ShowMsgBox(QStringLiteral("1401"), QStringLiteral("info"), MsgStyle::Exclamation,
                      QString::fromLatin1(c.caption3), QString::fromLatin1(c.caption2), QStringLiteral("&OK"), 0),
            c.result);
        ASSERT_EQ(systemBox.shown.size(), 1u);
        EXPECT_EQ(systemBox.shown[0].buttons, c.buttons);
        EXPECT_EQ(systemBox.shown[0].icon, qel::MsgIcon::Exclamation);
        // The system box gets a single prompt: the resolved message, a CRLF, then the info line.
        EXPECT_EQ(systemBox.shown[0].prompt,
            QStringLiteral("Could not complete your request because there are no windows open.\r\ninfo"));
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(MessageBoxTest, AnIconSetReplacesOnlyThePicturesItHolds)
{
    // The icon folder "set" holds only alert.png, so only the Alert picture can be replaced and
    // the Error picture stays empty.
    core->prefs().set(QStringLiteral("IconDir"), QStringLiteral("set"));
    core->prefs().set(QStringLiteral("IconExt"), QStringLiteral("png"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("set")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path(QStringLiteral("set/alert.png"))));
    // Logging is on so that the icon choice is written to the log, which the last check reads
    // back.
    core->g.bLoggingEnabled = true;
    core->ShowMsgBox(QStringLiteral("m"), QString(), MsgStyle::Exclamation, {}, {}, QStringLiteral("&OK"), 0);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_FALSE(presenter.shown[0].icons[MsgIconIndex::Alert].isNull());
    EXPECT_TRUE(presenter.shown[0].icons[MsgIconIndex::Error].isNull());
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("CustomMirvoIcons (True,False,False,set.png)")));
}

TEST_F(MessageBoxTest, ANoticeGoesToTheStatusBarWhenItIsShownElseToABox)
{
    // While the status bar is shown, the notice goes to it as an empty caption followed by the
    // resolved text. The status timer starts once and no box appears.
    fakes::FakeFrame frame;
    frame.reports.core = core.get();
    frame.showNotice(QStringLiteral("1401"));
    EXPECT_EQ(frame.simpleCaptions,
        QStringList({QString(), QStringLiteral("Could not complete your request because there are no windows open.")}));
    EXPECT_EQ(frame.timerStarts, 1);
    EXPECT_TRUE(presenter.shown.empty());

    // With the status bar hidden, the same call opens a box with the Information icon and an OK
    // button.
    frame.statusVisible = false;
    frame.showNotice(QStringLiteral("note"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("note"));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Information);
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&OK"));
}

namespace {

// Builds box content with a fixed info line. This lets the copy test know the whole text.
OwnBoxContent content(const QString &message, std::array<QString, 3> captions, int defaultIndex = 0)
{
    OwnBoxContent box;
    box.message = message;
    box.info = QStringLiteral("The explanation line.");
    box.captions = std::move(captions);
    box.defaultIndex = defaultIndex;
    return box;
}

// runs the box modal and acts on it once it is up
int runBox(frmDialog &box, std::function<void(frmDialog &)> act)
{
    // A zero-delay single shot fires only once `exec` has started its event loop, so `act` sees
    // the box already modal. The lambda captures the box by reference, which is fine because
    // `runBox` returns only after `exec` ends.
    QTimer::singleShot(0, &box, [&box, act] { act(box); });
    box.exec();
    return box.dialogResult();
}

} // namespace

TEST(frmDialog, EachButtonReturnsItsNumberAndEscReturnsNothing)
{
    // Button index 0 to 2 must give results 1 to 3, so a result of 0 stays free for a box closed
    // without a button.
    for (int index = 0; index < 3; ++index) {
        frmDialog box(
            content(QStringLiteral("m"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}), {});
        EXPECT_EQ(
            runBox(box, [index](frmDialog &b) { QTest::mouseClick(b.cmdButton[index], Qt::LeftButton); }), index + 1);
    }
    frmDialog escaped(content(QStringLiteral("m"), {QStringLiteral("one"), {}, {}}), {});
    EXPECT_EQ(runBox(escaped, [](frmDialog &b) { QTest::keyClick(&b, Qt::Key_Escape); }), 0);
}

TEST(frmDialog, EnterPressesTheDefaultButton)
{
    // Each pair is (0-based default index, expected 1-based result).
    const std::pair<int, int> cases[] = {{2, 3}, {0, 1}, {1, 2}};
    for (const auto &[defaultIndex, result] : cases) {
        SCOPED_TRACE(defaultIndex);
        frmDialog box(content(QStringLiteral("m"),
                          {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, defaultIndex),
            {});
        // Return goes to the focused widget when there is one, because that widget is the one that
        // would receive a real key press.
        EXPECT_EQ(
            runBox(box, [](frmDialog &b) { QTest::keyClick(b.focusWidget() ? b.focusWidget() : &b, Qt::Key_Return); }),
            result);
    }
}

TEST(frmDialog, LaysOutBelowTheTextAndGrowsWithIt)
{
    // One word, 40 words and 120 words check that the layout rules hold whether the message fits
    // on one line or wraps.
    for (const int words : {1, 40, 120}) {
        SCOPED_TRACE(words);
        frmDialog box(content(QStringLiteral("word ").repeated(words), {QStringLiteral("&OK"), {}, {}}), {});
        box.show();
        const QRect icon = box.imgIcon->geometry();
        EXPECT_EQ(icon.topLeft(), QPoint(24, 15));
        EXPECT_EQ(box.lblMsg->x(), icon.right() + 1 + 16);
        // The dialog is 407 pixels wide with a 24-pixel right margin, so the message label ends at
        // x 383.
        EXPECT_EQ(box.lblMsg->x() + box.lblMsg->width(), 407 - 24);
        EXPECT_EQ(box.lblInfo->y(), box.lblMsg->geometry().bottom() + 1 + 8);
        // The button row starts one button height below the bottom of the info line.
        EXPECT_EQ(box.cmdButton[0]->y(), box.lblInfo->geometry().bottom() + 1 + box.cmdButton[0]->height());
        EXPECT_EQ(box.cmdButton[0]->geometry().right() + 1, 407 - 24);
        // The second button sits 12 pixels left of the first one, and the third button lines up
        // with the left edge of the info line.
        EXPECT_EQ(box.cmdButton[1]->x(), box.cmdButton[0]->x() - 12 - box.cmdButton[1]->width());
        EXPECT_EQ(box.cmdButton[2]->x(), box.lblInfo->x());
        // The box height ends 20 pixels below the button row, so longer text makes the box taller.
        EXPECT_EQ(box.height(), box.cmdButton[0]->geometry().bottom() + 1 + 20);
        EXPECT_TRUE(box.cmdButton[0]->isVisible());
        EXPECT_FALSE(box.cmdButton[1]->isVisible());
        EXPECT_FALSE(box.cmdButton[2]->isVisible());
        if (words == 120) {
            // At 120 words the message must wrap past three lines of the label's font.
            EXPECT_GT(box.lblMsg->height(), 3 * box.lblMsg->fontMetrics().height());
        }
    }
}

TEST(frmDialog, CopyAndLogCarryTheBoxText)
{
    QString logged;
    frmDialog box(content(QStringLiteral("Message"), {QStringLiteral("&OK"), QStringLiteral("&More Info"), {}}),
        [&logged](const QString &text) { logged = text; });
    box.mnuRightClickCopy_Click();
    // The copied text is the message, then the info line, then the captions from index 1 down to
    // index 0, each after a tab. The empty third caption adds no tab here.
    const QString expected = QStringLiteral("Message\r\nThe explanation line.\r\n\t&More Info\t&OK");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    box.mnuRightClickLog_Click();
    // The log callback gets the same text with a "Mirvo: " prefix.
    EXPECT_EQ(logged, QStringLiteral("Mirvo: ") + expected);
}
