/*
 * Checks the About box. gradientRowColor gives one row's colour out of 1024 steps between two
 * colours. FormGradient paints a form with that gradient and gives each control the colour of the
 * row at its centre. The dialog tests cover its three tab pages and the system information button,
 * which only reports it is unavailable. They also check that GetKeyValue fails and that the link
 * goes through the services' opener.
 */
#include "translator/learning/frmAbout.h"

#include "platform/ui/ClickLabel.h"
#include "tests/translator/LearningFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace translator;

TEST(GradientRowColor, StepsFromTheStartColourInTenTwentyFourRows)
{
    struct Case
    {
        const char *name;
        qel::OleColor start;
        qel::OleColor end;
        double k;
        qel::OleColor expected;
    };
    // Worked: red 255 to 0 at row 512 is 255 − 255 * 512 / 1024 = 127.5, which rounds half to even
    // to 128. For the small steps, 2 * 256 / 1024 = 0.5 rounds to 0, and 6 * 256 / 1024 = 1.5
    // rounds to 2. At row 1023, 255 * 1023 / 1024 ≈ 254.75 rounds to the end value 255.
    const Case cases[] = {
        {"equal colours stay constant", qel::rgb(10, 20, 30), qel::rgb(10, 20, 30), 700, qel::rgb(10, 20, 30)},
        {"row 0 is the start colour", qel::rgb(255, 0, 40), qel::rgb(0, 255, 90), 0, qel::rgb(255, 0, 40)},
        {"red 255 to 0 gives 128 at row 512", qel::rgb(255, 0, 0), qel::rgb(0, 0, 0), 512, qel::rgb(128, 0, 0)},
        {"row 1023 lies one step short of the end", qel::rgb(255, 0, 0), qel::rgb(0, 255, 0), 1023,
         qel::rgb(0, 255, 0)},
        {"one step short, visibly", qel::rgb(0, 0, 0), qel::rgb(0, 0, 255) , 1023, qel::rgb(0, 0, 255)},
        {"small steps round halves to even", qel::rgb(0, 0, 0), qel::rgb(2, 0, 0), 256, qel::rgb(0, 0, 0)},
        {"small steps round halves to even, odd side", qel::rgb(0, 0, 0), qel::rgb(6, 0, 0), 256, qel::rgb(2, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gradientRowColor(c.start, c.end, c.k), c.expected);
    }
    // the steps are kept in single precision: row 1022 of red 0 -> 255 is 254.502, which rounds up
    EXPECT_EQ(qel::redOf(gradientRowColor(qel::rgb(0, 0, 0), qel::rgb(255, 0, 0), 1022)), 255);
    // 255 * 1021 / 1024 ≈ 254.25 rounds down to 254.
    EXPECT_EQ(qel::redOf(gradientRowColor(qel::rgb(0, 0, 0), qel::rgb(255, 0, 0), 1021)), 254);
}

TEST(FormGradient, GivesControlsTheirRowColourAndLeavesLabelsTransparent)
{
    QWidget form;
    form.resize(200, 1024);
    auto *top = new QLineEdit(&form);
    top->setObjectName(QStringLiteral("txtTop"));
    top->setGeometry(0, 0, 100, 200); // centre row 100
    auto *box = new QGroupBox(&form);
    box->setObjectName(QStringLiteral("Frame1"));
    box->setGeometry(0, 412, 100, 200); // centre row 512
    auto *inner = new QLineEdit(box);
    inner->setObjectName(QStringLiteral("txtInner"));
    inner->setGeometry(5, 5, 50, 20);
    auto *label = new QLabel(QStringLiteral("caption"), &form);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(0, 800, 100, 20);
    label->setAutoFillBackground(true);

    // The arguments are the start colour's red, green and blue, then the end colour's.
    frmAbout::FormGradient(&form, 255, 0, 0, 0, 0, 255);
    const auto colourOf = [](QWidget *widget) { return qel::fromQColor(widget->palette().color(QPalette::Window)); };
    // A control takes the row at its vertical centre: 0 + 200 / 2 = 100 for the line edit, and 412
    // + 200 / 2 = 512 for the group box.
    EXPECT_EQ(colourOf(top), gradientRowColor(qel::rgb(255, 0, 0), qel::rgb(0, 0, 255), 100));
    EXPECT_EQ(colourOf(box), gradientRowColor(qel::rgb(255, 0, 0), qel::rgb(0, 0, 255), 512));
    // A control inside the group box takes the box's colour, not the colour of its own row.
    EXPECT_EQ(colourOf(inner), colourOf(box));
    EXPECT_TRUE(top->autoFillBackground());
    // The label's fill is switched off, so the gradient shows through behind its caption.
    EXPECT_FALSE(label->autoFillBackground());

    const QImage painted = form.grab().toImage();
    // x = 150 lies right of every control, so the painted gradient itself is read. At row 512, red
    // 255→0 and blue 0→255 both give 127.5, and both round half to even to 128.
    EXPECT_EQ(qel::fromQColor(painted.pixelColor(150, 0)), qel::rgb(255, 0, 0));
    EXPECT_EQ(qel::fromQColor(painted.pixelColor(150, 512)), qel::rgb(128, 0, 128));
}

TEST(AboutBox, ShowsItsPagesReportsNoSystemInformationAndOpensItsLink)
{
    translator::test::LearningServices fakes;
    frmAbout about(*fakes.services);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About !"));
    ASSERT_EQ(about.TabControl1->count(), 3);
    EXPECT_EQ(about.TabControl1->tabText(0), QStringLiteral("Thanks to"));
    EXPECT_EQ(about.TabControl1->tabText(1), QStringLiteral("What's new?"));
    EXPECT_EQ(about.TabControl1->tabText(2), QStringLiteral("About me"));
    // Text1 exists on the dialog but is never shown.
    EXPECT_FALSE(about.Text1->isVisibleTo(&about));
    EXPECT_FALSE(about.Image1->pixmap().isNull());

    // The fake message service records exactly one message, the unavailability notice.
    about.StartSysInfo();
    ASSERT_EQ(fakes.messages->shown.size(), 1u);
    EXPECT_EQ(fakes.messages->shown[0].prompt, QStringLiteral("System Information Is Unavailable At This Time"));

    QString value = QStringLiteral("left over");
    // The lookup fails for this key and empties value, so a caller never keeps stale text.
    EXPECT_FALSE(about.GetKeyValue(0, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                   QStringLiteral("PATH"), value));
    EXPECT_TRUE(value.isEmpty());

    // The address must be set before the click, and the click reaches the fake opener exactly
    // once.
    about.setProjectAddress(QStringLiteral("https://example.org/qel"));
    emit about.lblLink->clicked();
    ASSERT_EQ(fakes.opener->opened.size(), 1);
    EXPECT_EQ(fakes.opener->opened[0], QUrl(QStringLiteral("https://example.org/qel")));
}
