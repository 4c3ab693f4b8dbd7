/*
 * Checks the page setup dialog and the helpers behind it: the fixed paper list and its codes, the
 * lookup of a page size's code, the spinner's tenth steps and the margin clamp. The fixture
 * installs a printer service that reports no installed printer before the core starts, so every
 * dialog it opens reads that printer's A4 page. Each test opens a fresh dialog over the active
 * document, acts through its controls or click handlers, then reads the values back from the
 * printer, from the document's margin fields or from the dialog's boxes. Margins are held in twips
 * and shown divided by the unit, 1440 for inches.
 */
#include "penwhistle/dialogs/frmPageSetup.h"
#include "platform/shell/PaperCatalogue.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <set>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

namespace {

// No printer is installed: the current printer is the PDF stand-in, with A4 paper in the fixture's locale.
class PdfOnlyPrinter final : public qel::PrinterService
{
public:
    // Both answers say that no printer is installed, yet the tests still read and change the page
    // of pdf.printer().
    std::optional<qel::PrinterFacts> defaultPrinter() const override { return std::nullopt; }
    bool hasPrinter() const override { return false; }
};

// Page sizes in twips for the expected numbers: A4 portrait is 11906 by 16838, and Letter portrait
// is 12240 wide.
constexpr int A4Width = 11906; // 210 mm in twips
constexpr int A4Height = 16838;
constexpr int LetterWidth = 12240;

} // namespace

TEST(PaperList, HoldsTheFortyOnePapersInListOrder)
{
    // The list is a fixed table of 41 items, with Letter first and A4 at index 8. Codes mostly run
    // as index plus one, but items 27 to 29 hold codes 29, 30 and 28, so list order is not code
    // order. The set proves that no code repeats, and the loop proves that each code maps to a
    // page size.
    const std::vector<PaperItem> &items = paperItems();
    ASSERT_EQ(items.size(), 41u);
    EXPECT_EQ(items.front().text, QStringLiteral("Letter, 8.5  \u00D7  11 in."));
    EXPECT_EQ(items[8].text, QStringLiteral("A4, 210 \u00D7 297 mm"));
    const std::pair<std::size_t, int> codes[] = {{0, 1}, {20, 21}, {26, 27}, {27, 29}, {28, 30}, {29, 28}, {40, 41}};
    for (const auto &[index, code] : codes)
        EXPECT_EQ(items[index].code, code) << index;
    std::set<int> all;
    for (const PaperItem &item : items) {
        all.insert(item.code);
        EXPECT_TRUE(qel::pageSizeOfPaperCode(item.code).has_value()) << item.code;
    }
    EXPECT_EQ(all.size(), 41u);
}

TEST(PaperCatalogue, FindsTheLowestCodeOfAPageEitherWayRound)
{
    // A size is matched in either orientation. A4 turned to 297 by 210 mm still gives 9, while a
    // 100 mm square matches no paper and gives 0.
    const std::pair<QPageSize, int> cases[] = {
        {QPageSize(QPageSize::A4), 9},
        {QPageSize(QPageSize::Letter), 1},
        {QPageSize(QPageSize::Legal), 5},
        {QPageSize(QSizeF(297, 210), QPageSize::Millimeter), 9},
        {QPageSize(QSizeF(100, 100), QPageSize::Millimeter), 0},
    };
    for (const auto &[size, code] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(qel::paperCodeOf(size), code);
    }
}

TEST(SpinnerStep, UpwardMovesAddAndDownwardMovesSubtractTenths)
{
    // dy is the pointer's travel in twips, negative upward. An upward move rounds up to the next
    // tenth for each 10 twips, so -1 and -10 give 0.1 and -11 gives 0.2. A downward move drops the
    // remainder, so 9 gives 0 and 19 gives -0.1.
    const std::pair<double, double> cases[] = {
        {-1, 0.1}, {-10, 0.1}, {-11, 0.2}, {-20, 0.2}, {-15, 0.2}, {0, 0}, {9, 0}, {10, -0.1}, {19, -0.1}, {20, -0.2}};
    for (const auto &[dy, step] : cases) {
        SCOPED_TRACE(dy);
        EXPECT_DOUBLE_EQ(spinnerStep(dy), step);
    }
}

TEST(ClampMargins, TheChangedMarginGivesWayToFitThePage)
{
    struct Case
    {
        const char *name;
        double a, b;
        int dimension, unit;
        MarginPair fitted;
    };
    // Only the first margin gives way. On Letter, 12240 less 720 leaves 11520 twips, which is 8
    // inches, so left 5 with right 4 becomes 4. When the second margin alone exceeds the room, the
    // first drops to 0 and the second is cut to the whole room, (11906 − 720) / 1440 on A4.
    // Margins count in units of unit twips, so 576 is the divisor in the centimetre case.
    const Case cases[] = {
        {"left 5 and right 4 on Letter", 5, 4, LetterWidth, 1440, {4, 4}},
        {"exactly the limit is kept", 4, 4, LetterWidth, 1440, {4, 4}},
        {"centimetres", 20, 2, A4Width, 576, {(A4Width - 720 - 2 * 576) / 576.0, 2}},
        {"the other margin alone is too wide", 1, 30, A4Width, 1440, {0, (A4Width - 720) / 1440.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampMargins(c.a, c.b, c.dimension, c.unit), c.fitted);
    }
}

class PageSetupTest : public DocumentFixture
{
protected:
    // The printer service must be set before start() so that the core and every dialog see it.
    // document is the active window that the dialog edits.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        core->services().printer = &pdf;
        ASSERT_NE(start(), nullptr);
        document = active();
        ASSERT_NE(document, nullptr);
    }

    void TearDown() override
    {
        // window is a QPointer. If the dialog already deleted itself on close, it is null here and
        // the delete does nothing.
        delete window.data();
        DocumentFixture::TearDown();
    }

    // Any earlier dialog is deleted first, so each open reads the printer and the document afresh.
    // accepts decides which papers the printer is taken to accept.
    frmPageSetup *open(PaperCheck accepts = {})
    {
        delete window.data();
        window = new frmPageSetup(*core, *frame, *document, std::move(accepts));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return window;
    }

    QStringList margins() const
    {
        QStringList texts;
        for (const QLineEdit *box : window->txtMargins)
            texts << box->text();
        return texts;
    }

    void choosePaper(int code)
    {
        // setCurrentIndex alone does not emit activated, because Qt sends that signal only for
        // user choices, so the helper emits it to run the dialog's paper handler.
        const int index = window->cboPaper->findData(code);
        ASSERT_GE(index, 0);
        window->cboPaper->setCurrentIndex(index);
        emit window->cboPaper->activated(index);
    }

    // The code of the paper the printer holds now, read back through paperCodeOf.
    int printerPaper() { return qel::paperCodeOf(pdf.printer()->pageLayout().pageSize()); }

    PdfOnlyPrinter pdf;
    frmDocument *document = nullptr;
    QPointer<frmPageSetup> window;
};

TEST_F(PageSetupTest, ShowsThePrintersPaperOrientationAndTheMarginsInInches)
{
    // showFor's result is only checked for null; the dialog itself is then found among the frame's
    // children.
    ASSERT_NE(frmPageSetup::showFor(*core, *frame), nullptr);
    window = frame->findChild<frmPageSetup *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Page Setup"));
    EXPECT_EQ(window->cboPaper->count(), 41);
    // The printer's A4 page gives code 9 and 11906 by 16838 twips. Orientation 1 is portrait:
    // clicking the second picture makes it 2, which the OK test shows to be landscape.
    EXPECT_EQ(window->cboPaper->currentData().toInt(), 9);
    EXPECT_EQ(printerPaper(), 9);
    EXPECT_EQ(window->paperWidth(), A4Width);
    EXPECT_EQ(window->paperHeight(), A4Height);
    EXPECT_EQ(window->orientation(), 1);
    EXPECT_EQ(window->orientationPicture(0), 2);
    EXPECT_EQ(window->orientationPicture(1), 5);
    // The second orientation picture sits to the right of the first, with a 180-twip gap converted
    // to pixels.
    EXPECT_EQ(window->imgOrientation[1]->x(),
        window->imgOrientation[0]->x() + window->imgOrientation[0]->width() + qel::twipsToPixels(180));
    // The 1440-twip default margins show as "1" in inches.
    EXPECT_EQ(margins(), QStringList({"1", "1", "1", "1"}));
    EXPECT_EQ(window->lblUnits->text(), QStringLiteral("(Inches)"));
    EXPECT_EQ(window->lblRight->text(), QStringLiteral("Any Printer"));
}

TEST_F(PageSetupTest, OnlyThePapersThePrinterTakesAreListedInOrder)
{
    // a printer taking a size takes every paper of that size: A4 brings A4 Small
    const std::set<int> taken = {5, 9, 28, 30};
    // The check accepts Legal (5), A4 (9) and codes 28 and 30. The list also holds code 10, which
    // the check never named, and keeps the table's order, so 30 comes before 28. The printer's A4
    // stays selected.
    open([&taken](const QPrinter &, const QPageSize &size) { return taken.count(qel::paperCodeOf(size)) > 0; });
    QList<int> listed;
    for (int i = 0; i < window->cboPaper->count(); ++i)
        listed << window->cboPaper->itemData(i).toInt();
    EXPECT_EQ(listed, QList<int>({5, 9, 10, 30, 28}));
    EXPECT_EQ(window->cboPaper->currentData().toInt(), 9);

    // Choosing Legal reaches the printer at once. Reopening with a check that accepts everything
    // shows 5 selected, and Cancel leaves it in place.
    choosePaper(5);
    EXPECT_EQ(printerPaper(), 5);
    open([](const QPrinter &, const QPageSize &) { return true; });
    EXPECT_EQ(window->cboPaper->currentData().toInt(), 5);
    window->cmdClose_Click();
    EXPECT_EQ(printerPaper(), 5); // a chosen paper stays with the printer after Cancel
}

TEST_F(PageSetupTest, BypassingNetworkPrintersListsEveryPaperAndChoosesLetter)
{
    std::uint8_t mode = 1;
    // With BypassNetworkPrinters on, the check that would accept only A4 is ignored. All 41 papers
    // are listed, and Letter, code 1, is chosen and pushed to the printer, which gives a width of
    // 12240 twips.
    core->Pref(mode, QStringLiteral("BypassNetworkPrinters"), QStringLiteral("1"));
    open([](const QPrinter &, const QPageSize &size) { return qel::paperCodeOf(size) == 9; });
    EXPECT_EQ(window->lblRight->text(), QStringLiteral("Any Printer"));
    EXPECT_EQ(window->cboPaper->count(), 41);
    EXPECT_EQ(window->cboPaper->currentData().toInt(), 1);
    EXPECT_EQ(printerPaper(), 1);
    EXPECT_EQ(window->paperWidth(), LetterWidth);
}

TEST_F(PageSetupTest, CentimetreMarginsGoBackUnchanged)
{
    // Scale mode 1 gives a 576-twip unit, so 1440 twips show as 2.5 and 2880 as 5. Applying the
    // untouched boxes multiplies them back to exactly 1440 and 2880.
    core->g.btScaleMode = 1;
    core->SetUnitScale();
    document->setPageMargins(1440, 1440, 1440, 2880);
    open();
    EXPECT_EQ(margins(), QStringList({"2.5", "2.5", "2.5", "5"}));
    EXPECT_EQ(window->lblUnits->text(), QStringLiteral("(Centimeters)"));
    window->cmdApply_Click();
    EXPECT_EQ(document->lngLeftMargin(), 1440);
    EXPECT_EQ(document->lngBottomMargin(), 2880);
}

TEST_F(PageSetupTest, OkAppliesOrientationAndMarginsToPrinterAndDocument)
{
    open();
    // Clicking the second picture picks landscape in the dialog only, and both pictures change
    // their numbers.
    QTest::mouseClick(window->imgOrientation[1], Qt::LeftButton);
    EXPECT_EQ(window->orientation(), 2);
    EXPECT_EQ(window->orientationPicture(0), 3);
    EXPECT_EQ(window->orientationPicture(1), 4);
    EXPECT_EQ(pdf.orientation(), 1); // only OK turns the printer
    // Boxes 0 to 3 are left, right, top and bottom. They become 0.5 × 1440 = 720, 1.25 × 1440 =
    // 1800, 2 × 1440 = 2880 and 0.75 × 1440 = 1080 twips.
    window->txtMargins[0]->setText(QStringLiteral("0.5"));
    window->txtMargins[1]->setText(QStringLiteral("1.25"));
    window->txtMargins[2]->setText(QStringLiteral("2"));
    window->txtMargins[3]->setText(QStringLiteral("0.75"));
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);

    // OK hides the dialog, turns the printer and writes the margins in twips.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(pdf.orientation(), 2);
    EXPECT_EQ(document->lngLeftMargin(), 720);
    EXPECT_EQ(document->lngRightMargin(), 1800);
    EXPECT_EQ(document->lngTopMargin(), 2880);
    EXPECT_EQ(document->lngBottomMargin(), 1080);
    // the print view now wraps at the landscape page less the new margins
    EXPECT_EQ(document->textWidthTwips(), A4Height - 720 - 1800);
}

TEST_F(PageSetupTest, MarginsTooWideForThePageAreClamped)
{
    // The document has left 5 in and right 4 in, on a Letter printer. 5 + 4 exceeds the 8 inches
    // left after 720 twips, so the dialog opens with left cut to 4.
    document->setPageMargins(5 * 1440, 4 * 1440, document->lngTopMargin(), document->lngBottomMargin());
    pdf.printer()->setPageSize(QPageSize(QPageSize::Letter));
    open();
    EXPECT_EQ(margins().mid(0, 2), QStringList({"4", "4"}));
    // On A4 the room is 11906 − 720 = 11186 twips. With right at 4 in, left becomes 5426 / 1440,
    // shown with 15 significant digits. Typing 5 and going back to Letter cuts left to 4 again.
    choosePaper(9);
    EXPECT_EQ(margins().mid(0, 2), QStringList({QString::number((A4Width - 720 - 4 * 1440) / 1440.0, 'g', 15), "4"}));
    window->txtMargins[0]->setText(QStringLiteral("5"));
    choosePaper(1);
    EXPECT_EQ(margins().mid(0, 2), QStringList({"4", "4"}));
    // landscape Letter is 11 inches wide: the margins are measured on the page as it will print
    window->txtMargins[0]->setText(QStringLiteral("6"));
    window->imgOrientation_Click(1);
    EXPECT_EQ(margins().mid(0, 2), QStringList({"6", "4"}));
    // Back in portrait the room is 8 inches again, so left 6 gives way to 4.
    window->imgOrientation_Click(0);
    EXPECT_EQ(margins().mid(0, 2), QStringList({"4", "4"}));

    // typed margins are clamped by OK
    window->txtMargins[2]->setText(QStringLiteral("9"));
    window->txtMargins[3]->setText(QStringLiteral("2"));
    // OK clamps the typed top as well. Letter portrait is 11 in tall, so top 9 with bottom 2
    // becomes 15840 − 720 − 2880 = 12240 twips.
    window->cmdApply_Click();
    EXPECT_EQ(document->lngTopMargin(), 11 * 1440 - 720 - 2 * 1440);
    EXPECT_EQ(document->lngBottomMargin(), 2 * 1440);
    // Left and right together fill the 11520-twip room exactly.
    EXPECT_EQ(document->lngLeftMargin() + document->lngRightMargin(), LetterWidth - 720);
}

TEST_F(PageSetupTest, MarginBoxesTurnNonsenseIntoZero)
{
    open();
    // Each entry is rewritten as it lands. A negative, empty or non-numeric entry becomes 0, and
    // 0.0 becomes 0. "0." and "1.2.3" stay as typed; the second is refused only at OK.
    const std::pair<const char *, const char *> cases[] = {{"-1", "0"}, {"0.", "0."}, {"0.0", "0"}, {"", "0"},
        {"abc", "0"}, {"1.5", "1.5"}, {"0.05", "0.05"}, {"1.2.3", "1.2.3"}};
    for (const auto &[typed, shown] : cases) {
        SCOPED_TRACE(typed);
        window->txtMargins[2]->setText(QString::fromLatin1(typed));
        EXPECT_EQ(window->txtMargins[2]->text(), QString::fromLatin1(shown));
    }
}

TEST_F(PageSetupTest, KeysTakeDigitsAndPointsAndArrowsStepATenth)
{
    open();
    QLineEdit *box = window->txtMargins[0];
    box->setFocus();
    box->end(false);
    // The box holds "1". The x and the - are dropped, so the keys add ".5". Up adds 0.1 and each
    // Down takes 0.1 away.
    QTest::keyClicks(box, QStringLiteral("x.5-"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("1.6"));
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("1.4"));
}

TEST_F(PageSetupTest, SpinnersDragTheMarginAndADoubleClickResetsIt)
{
    open();
    QLabel *spinner = window->imgSpinner[3];
    // Each move counts from the previous pointer position, 15 twips per pixel here. Up one pixel
    // adds 0.2 to 1. Down two pixels from 1.2 takes 0.3 and gives 0.9. After the release, a move
    // changes nothing.
    QTest::mousePress(spinner, Qt::LeftButton, {}, QPoint(5, 10));
    QTest::mouseMove(spinner, QPoint(5, 9)); // up 15 twips
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("1.2"));
    QTest::mouseMove(spinner, QPoint(5, 11)); // down 30 twips
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("0.9"));
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, QPoint(5, 11));
    window->imgSpinner_MouseMove(3, 0); // no drag now
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("0.9"));

    // a drag far down stops at 0; far up, the pair is clamped to the page
    window->imgSpinner_MouseDown(3, 0);
    window->imgSpinner_MouseMove(3, 1000);
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("0"));
    window->imgSpinner_MouseMove(3, -3000);
    EXPECT_NEAR(window->txtMargins[3]->text().toDouble(), (A4Height - 720 - 1440) / 1440.0, 1e-9);
    window->imgSpinner_MouseUp();

    QTest::mouseDClick(spinner, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("1"));
}

TEST_F(PageSetupTest, AnInvalidMarginIsRefusedWithAMessage)
{
    open();
    // "1.2.3" survives the box's rewrite, so OK shows one message naming the right margin, keeps
    // the dialog open and leaves the document's 1440.
    window->txtMargins[1]->setText(QStringLiteral("1.2.3"));
    presenter.shown.clear();
    window->cmdApply_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("The right margin is not a number."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(document->lngRightMargin(), 1440);
}

TEST_F(PageSetupTest, AltDragCopiesOneMarginIntoAnother)
{
    open();
    window->txtMargins[0]->setText(QStringLiteral("2"));
    // The arguments are target then source: margin 0's value 2 lands in box 3.
    window->txtMargins_DragDrop(3, 0);
    EXPECT_EQ(window->txtMargins[3]->text(), QStringLiteral("2"));
}

TEST_F(PageSetupTest, WithoutAPrinterTheFailureIsReportedAndTheMarginsStillShow)
{
    // With no printer service the dialog still opens over the document. Logging is on so that the
    // report reaches the log, and onPresent records the frame's status text while the message is
    // showing.
    core->g.bLoggingEnabled = true;
    core->services().printer = nullptr;
    document->setPageMargins(2160, document->lngRightMargin(), document->lngTopMargin(), document->lngBottomMargin());
    // the dialog reports through the frame: the error's number shows on its status line while the message is up
    QStringList statusMeanwhile;
    presenter.onPresent = [this, &statusMeanwhile] { statusMeanwhile << frame->lblSimple(); };
    open();
    presenter.onPresent = nullptr;
    EXPECT_EQ(statusMeanwhile, QStringList {QStringLiteral("Error (482)")});
    EXPECT_TRUE(core->log().strLog().contains(QStringLiteral("; action: showing page setup dialog;")));
    // A left margin of 2160 shows as 1.5 inches, and OK writes it back unchanged.
    EXPECT_EQ(window->txtMargins[0]->text(), QStringLiteral("1.5"));
    window->cmdApply_Click();
    EXPECT_EQ(document->lngLeftMargin(), 2160);
    core->services().printer = &pdf;
}

TEST_F(PageSetupTest, AFilesMarginsAreTheDocumentsAndOkSavesTheNewOnes)
{
    // The RTF fixture sets margins of 1134 and 851 twips. The test requires a false result from
    // the load before it reads them.
    ASSERT_FALSE(document->LoadFile(QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/rtf/page-setup-a4-landscape.rtf"),
                                    DocumentType::RichText));
    EXPECT_EQ(document->lngLeftMargin(), 1134);
    EXPECT_EQ(document->lngRightMargin(), 1134);
    EXPECT_EQ(document->lngTopMargin(), 851);
    EXPECT_EQ(document->lngBottomMargin(), 851);
    open();
    window->txtMargins[0]->setText(QStringLiteral("1.5"));
    // After OK, 1.5 in = 2160 twips is in the document and in its RTF output, in both the document
    // and the section margin words, and the other three margins keep their values.
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    EXPECT_EQ(document->lngLeftMargin(), 2160);
    const QString saved = document->rtfText->TextRTF();
    EXPECT_TRUE(saved.contains(QStringLiteral("\\margl2160\\margr1134\\margt851\\margb851"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("\\marglsxn2160\\margrsxn1134")));
}
