/*
 * Tests the document ruler in two layers. Pure model functions are called directly: dragging
 * indent markers with snapping and clamping, placing markers from indent values and reading them
 * back, moving tab stops, and building each unit's labels. The widget tests go through a fixture
 * that opens a document holding one paragraph, then check rendered pixels or send mouse events
 * through the frame's window. Positions are in twips, and the widget cases convert from pixels at
 * 15 twips each, as in 133 * 15 and in 24 pixels giving 360. The last fixture starts a fresh core
 * for each case under a preferences file and checks that the markers match the selected
 * paragraph's indents.
 */
#include "penwhistle/document/RulerModel.h"
#include "tests/penwhistle/EditingFixture.h"

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <functional>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;
using penwhistle::fakes::EditingFixture;

namespace {

// The cases store each marker by its left edge, so a marker centred on position p is written p -
// Half; 0 - Half means a marker centred on 0.
constexpr double Half = Ruler::IndentMarkerWidth / 2;

// Only an exact match with this grey counts, so the white checks also pass on any pixel of another
// colour.
bool greyColumn(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(128, 128, 128);
}

} // namespace

TEST(RulerModel, IndentDragsSnapAndKeepTheirDistances)
{
    // Each case drags one marker of start to to. The case names tie index 0 to the left marker, 1
    // to the right and 2 to the hanging one.
    struct Case
    {
        const char *name;
        IndentMarkers start;
        int k;
        double to;
        IndentMarkers expected;
    };
    // The ruler's end in twips: the right marker cannot pass S - Half.
    const int S = 9000;
    // First case: the centre 400 snaps to 360, the nearest multiple of 180 (an eighth of 1440).
    // The right marker, only 160 past the old left, is pushed to 360 + 1440. Second case: the same
    // one-inch floor keeps a dragged right marker from ending less than 1440 past the left. The
    // last field is left minus hanging: in the fourth case, 720 - 1440 gives -720.
    const Case cases[] = {
        {"left snaps to 1/8 inch and pushes right", {{1440 - Half, 1600 - Half, 1440 - Half}, 0}, 0, 400 - Half,
            {{360 - Half, 360 - Half + 1440, 360 - Half}, 0}},
        {"right left of an inch centres at an inch", {{0 - Half, 5000 - Half, 0 - Half}, 0}, 1, 700 - Half,
            {{0 - Half, 1440 - Half, 0 - Half}, 0}},
        {"hanging follows left", {{720 - Half, 5000 - Half, 360 - Half}, 360}, 0, 1080 - Half,
            {{1080 - Half, 5000 - Half, 720 - Half}, 360}},
        {"hanging alone changes the gap", {{720 - Half, 5000 - Half, 720 - Half}, 0}, 2, 1440 - Half,
            {{720 - Half, 5000 - Half, 1440 - Half}, -720}},
        {"left clamps at 0", {{720 - Half, 5000 - Half, 720 - Half}, 0}, 0, -500, {{-Half, 5000 - Half, -Half}, 0}},
        {"right clamps at the end", {{720 - Half, 5000 - Half, 720 - Half}, 0}, 1, 20000,
            {{720 - Half, S - Half, 720 - Half}, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // dragIndentMarker changes the markers in place, so each case works on its own copy of
        // start.
        IndentMarkers markers = c.start;
        dragIndentMarker(markers, c.k, c.to, S);
        EXPECT_EQ(markers, c.expected);
    }
}

TEST(RulerModel, PlacementAndWriteBackAreInverse)
{
    const IndentValues values[] = {{0, 0, 0}, {720, -360, 1440}, {1440, 360, 0}, {333, 17, 99}};
    for (const IndentValues &v : values) {
        // indentValuesOf is given the same 9360 used for placement, so each value set, negative
        // hanging and all-zero included, must come back unchanged.
        const IndentMarkers markers = placeIndentMarkers(v, 9360, 20000, 0);
        EXPECT_EQ(indentValuesOf(markers, 9360), v);
    }
}

TEST(RulerModel, TabStopsStaySortedAndRemovedStopsGo)
{
    // Index -1 adds a stop and std::nullopt removes one. The result stays sorted: moving stop 0
    // (1440) to 3600 gives {2880, 3600}.
    EXPECT_EQ(movedTabStops({1440, 2880}, -1, 720), (std::vector<int> {720, 1440, 2880}));
    EXPECT_EQ(movedTabStops({1440, 2880}, 0, 3600), (std::vector<int> {2880, 3600}));
    EXPECT_EQ(movedTabStops({1440, 2880}, 1, std::nullopt), (std::vector<int> {1440}));
}

TEST(RulerModel, LabelsForEachUnit)
{
    // Unit 0 over 2880 gives three labels, "0" to "2", with "1" at 1500, 1440 past the "0" at 60.
    // A unit the ruler does not know, 7 here, gives none.
    const auto inches = rulerLabels(0, 2880);
    ASSERT_EQ(inches.size(), 3u);
    EXPECT_EQ(inches[0], (RulerLabel {QStringLiteral("0"), 60}));
    EXPECT_EQ(inches[1], (RulerLabel {QStringLiteral("1"), 1500}));
    EXPECT_EQ(rulerLabels(1, 2304)[1], (RulerLabel {QStringLiteral("2"), 1212}));
    EXPECT_EQ(rulerLabels(2, 1440)[2], (RulerLabel {QStringLiteral("72"), 1500}));
    EXPECT_TRUE(rulerLabels(7, 1440).empty());
}

class RulerTest : public EditingFixture
{
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        // open() may fail, so the assert stops the test before any member of document is used.
        document = open();
        ASSERT_NE(document, nullptr);
        // a frame wide enough for the page, its document window at its final size before the mouse comes
        frame->resize(1300, 900);
        // Lets the resize and layout take effect, so later pixel positions mapped through the
        // frame land on the sized widgets.
        QCoreApplication::processEvents();
        document->rtfText->SetText(QStringLiteral("para"));
        document->rtfText->SetSelStart(0);
        // Calling the change handler by hand makes the ruler show the paragraph the caret was just
        // put in.
        document->rtfText_SelChange();
    }
    // The mouse as a user moves it: the events come to the frame's window, which hands them to the widget under
    // the pointer or to the one that holds the mouse.
    QWindow *window() const { return frame->windowHandle(); }
    // The tests send mouse events to the frame's window, so a point local to a widget must first
    // be mapped into frame coordinates.
    QPoint inWindow(const QWidget *widget, QPoint at) const { return widget->mapTo(frame, at); }

    frmDocument *document = nullptr;
};

TEST_F(RulerTest, ScaleLinesStandWhereTheUnitPutsThem)
{
    struct Case
    {
        int unit;
        std::vector<std::pair<int, int>> grey; // x, y in pixels
        std::vector<std::pair<int, int>> white;
    };
    const Case cases[] = {
        {0, {{96, 1}, {48, 10}, {24, 12}, {72, 12}, {12, 16}, {36, 16}, {60, 16}, {84, 16}}, {{48, 8}, {30, 16}}},
        {1, {{77, 1}, {38, 10}, {8, 16}}, {{20, 16}}},
        {2, {{48, 1}, {96, 1}, {24, 10}}, {{30, 16}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        // The scale mode is read from the core's globals when the units are refreshed, so it is
        // set before refreshRulerUnits.
        core->g.btScaleMode = std::uint8_t(c.unit);
        document->pctRuler->resize(400, qel::twipsToPixels(Ruler::Height));
        // the numbers of the unit are made once, then hidden for the ticks alone to show
        document->refreshRulerUnits();
        document->pctRuler->imgLRindent[0]->hide();
        document->pctRuler->imgLRindent[1]->hide();
        document->pctRuler->imgLRindent[2]->hide();
        // Starts at 1: label 0 stays shown, and the points checked below avoid it.
        for (std::size_t i = 1; i < document->pctRuler->lblNumber.size(); ++i)
            document->pctRuler->lblNumber[i]->hide();
        QImage image(document->pctRuler->size(), QImage::Format_RGB32);
        // For unit 0, the full-height line at x 96 is 1440 twips at 15 per pixel. Halves, quarters
        // and eighths get ever shorter lines, which are tested at rows 10, 12 and 16.
        document->pctRuler->render(&image);
        for (const auto &[x, y] : c.grey)
            EXPECT_TRUE(greyColumn(image, x, y)) << x << "," << y;
        for (const auto &[x, y] : c.white)
            EXPECT_FALSE(greyColumn(image, x, y)) << x << "," << y;
    }
}

TEST_F(RulerTest, ClickingTheRulerAddsATabStop)
{
    // A click at x 133 adds a stop at 133 * 15 = 1995 twips.
    QTest::mouseClick(document->pctRuler, Qt::LeftButton, {}, QPoint(133, 5));
    EXPECT_EQ(document->rtfText->SelTabCount(), 1);
    EXPECT_EQ(document->rtfText->SelTabs(0), 133 * 15);
    // Entry 0 of imgTab stays hidden, so the first stop's marker is entry 1 and one stop makes the
    // size 2.
    ASSERT_EQ(document->pctRuler->imgTab.size(), 2u);
    EXPECT_TRUE(document->pctRuler->imgTab[1]->isVisible());
}

TEST_F(RulerTest, DraggingATabMarkerWithTheMouseMovesOrRemovesTheStopOfTheSelectedParagraphOnly)
{
    struct Case
    {
        const char *name;
        // where the button comes up after the marker was dragged down off the ruler, in the frame's window
        std::function<QPoint()> releaseAt;
    };
    const Case cases[] = {
        {"over the text", [&] { return inWindow(document->rtfText->viewport(), QPoint(150, 40)); }},
        {"outside the window", [&] { return QPoint(frame->width() + 40, frame->height() + 40); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores the same text: the first paragraph has stops at 1440 and 2880, the
        // second one stop at 720.
        document->rtfText->SetTextRTF(
            QStringLiteral("{\\rtf1\\pard\\tx1440\\tx2880 first\\par\\pard\\tx720 second\\par}"));
        document->rtfText->SetSelStart(0);
        document->rtfText_SelChange();
        ASSERT_EQ(document->pctRuler->imgTab.size(), 3u);

        // marker 1 stands for the first stop; moved along the ruler, it moves the stop
        QLabel *marker = document->pctRuler->imgTab[1];
        const QPoint grip = inWindow(marker, QPoint(0, 6));
        // The press, moves and release all go through the window, so the label that takes the
        // press keeps receiving the moves even when the pointer leaves it.
        QTest::mousePress(window(), Qt::LeftButton, {}, grip);
        QTest::mouseMove(window(), grip + QPoint(10, 0));
        QTest::mouseMove(window(), grip + QPoint(20, 0));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, grip + QPoint(20, 0));
        // Twenty pixels to the right move the first stop from 1440 to 1740. The second stop stays
        // where it was.
        EXPECT_EQ(document->rtfText->SelTabs(0), 1440 + 20 * 15);
        EXPECT_EQ(document->rtfText->SelTabs(1), 2880);

        // dragged down into the text it hides, and the release takes the stop off wherever it comes
        marker = document->pctRuler->imgTab[1];
        // Index 1 is read again, so this drag acts on whatever label now stands for the first
        // stop.
        const QPoint taken = inWindow(marker, QPoint(0, 6));
        QTest::mousePress(window(), Qt::LeftButton, {}, taken);
        // A small move downward comes before the jump into the text, so the marker first leaves
        // the ruler by a short step.
        QTest::mouseMove(window(), taken + QPoint(0, 15));
        QTest::mouseMove(window(), inWindow(document->rtfText->viewport(), QPoint(marker->x(), 30)));
        EXPECT_FALSE(marker->isVisible());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, c.releaseAt());
        // The drag flag must be cleared even when the release lands outside the window.
        EXPECT_FALSE(document->pctRuler->bTabDrag);
        EXPECT_EQ(document->rtfText->SelTabCount(), 1);
        EXPECT_EQ(document->rtfText->SelTabs(0), 2880);
        ASSERT_EQ(document->pctRuler->imgTab.size(), 2u);
        // The stop at 2880 now comes first, and its marker moves into entry 1 at the matching
        // pixel position.
        EXPECT_EQ(document->pctRuler->imgTab[1]->x(), qel::twipsToPixels(2880));

        // the markers follow the caret at once, and the next paragraph keeps its own stop
        document->rtfText->SetSelStart(int(document->rtfText->Text().indexOf(QStringLiteral("second"))));
        ASSERT_EQ(document->pctRuler->imgTab.size(), 2u);
        EXPECT_EQ(document->pctRuler->imgTab[1]->x(), qel::twipsToPixels(720));
        EXPECT_EQ(document->rtfText->SelTabs(0), 720);
        // a click on the ruler adds to this paragraph's stops, not to the ones the drag left behind
        QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(document->pctRuler, QPoint(200, 5)));
        EXPECT_EQ(document->rtfText->SelTabCount(), 2);
        EXPECT_EQ(document->rtfText->SelTabs(0), 720);
        EXPECT_EQ(document->rtfText->SelTabs(1), 200 * 15);
        document->rtfText->SetSelStart(0);
        EXPECT_EQ(document->rtfText->SelTabCount(), 1);
    }
}

TEST_F(RulerTest, PressingAMarkerWithoutMovingChangesNothing)
{
    // Values that are not on the 1/8 inch grid: a press that snapped or rewrote them would show up
    // in the comparison below.
    document->rtfText->SetSelIndent(333);
    document->rtfText->SetSelHangingIndent(-111);
    document->rtfText->SetSelRightIndent(77);
    document->rtfText_SelChange();
    // Clears the changed flag, so bChanged() at the end reports only what the presses did.
    document->markUnchanged();
    const qel::ParaFormat2 before = document->rtfText->paraFormat(0xFFFFFFFF);
    for (QLabel *marker : document->pctRuler->imgLRindent) {
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 2));
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 2));
    }
    EXPECT_EQ(document->rtfText->paraFormat(0xFFFFFFFF), before);
    EXPECT_FALSE(document->bChanged());
}

TEST_F(RulerTest, DraggingTheLeftMarkerSetsTheIndent)
{
    QLabel *left = document->pctRuler->imgLRindent[0];
    QTest::mousePress(left, Qt::LeftButton, {}, QPoint(5, 2));
    QTest::mouseMove(left, QPoint(5 + 24, 2)); // 360 twips to the right
    QTest::mouseRelease(left, Qt::LeftButton, {}, QPoint(5 + 24, 2));
    // 24 pixels at 15 twips each. Hanging stays 0, so the first line keeps following the left
    // indent.
    EXPECT_EQ(document->rtfText->SelIndent(), 360);
    EXPECT_EQ(document->rtfText->SelHangingIndent(), 0);
}

TEST_F(RulerTest, MovingTheCaretRebuildsTheTabMarkers)
{
    document->rtfText->SetTextRTF(QStringLiteral("{\\rtf1\\ansi\\pard\\tx720\\tx1440 tabbed\\par\\pard plain\\par}"));
    // The handler is not called here: the ruler must rebuild from the caret move alone.
    document->rtfText->SetSelStart(2); // the caret's move alone refreshes the ruler
    const std::vector<QLabel *> &markers = document->pctRuler->imgTab;
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_FALSE(markers[0]->isVisible());
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(markers[i]->isVisible());
        // Entries 1 and 2 stand at 720 and 1440, and each tooltip gives the stop's number counted
        // from 1.
        EXPECT_EQ(markers[i]->x(), qel::twipsToPixels(720 * i));
        EXPECT_EQ(markers[i]->toolTip(), QString::number(i));
    }
    // Offset 9 falls in the second paragraph, which has no stops, so only the hidden entry 0 is
    // left.
    document->rtfText->SetSelStart(9);
    EXPECT_EQ(document->pctRuler->imgTab.size(), 1u);
}

class RulerFollowsTheWindowTest : public DocumentFixture
{
protected:
    // The indent markers stand for the selected paragraph's indents, the right one counted back from where the
    // text wraps.
    static void expectMarkersShowTheParagraph(frmDocument *document)
    {
        const qel::RichTextBox &box = *document->rtfText;
        // The indents are optionals and must all have values, or the comparison below would mean
        // nothing.
        ASSERT_TRUE(box.SelIndent() && box.SelHangingIndent() && box.SelRightIndent());
        // The right indent is counted back from the wrap point. In Print View that is the page's
        // text width; in other views it is the viewport width in twips.
        const int wrap = document->btViewMode() == ViewMode::PrintView ? document->textWidthTwips()
                                                                       : qel::pixelsToTwips(box.viewport()->width());
        const IndentMarkers markers = document->pctRuler->indentMarkers();
        EXPECT_EQ(indentValuesOf(markers, wrap),
            (IndentValues {*box.SelIndent(), *box.SelHangingIndent(), *box.SelRightIndent()}));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            // Each label's x must equal its marker's twips divided by TwipsPerPixel and rounded
            // with vbRound, so rounding on the two sides cannot drift apart.
            EXPECT_EQ(document->pctRuler->imgLRindent[k]->x(), qel::vbRound(markers.left[k] / qel::TwipsPerPixel));
        }
    }
};

TEST_F(RulerFollowsTheWindowTest, IndentMarkersShowTheParagraphWhereverTheWindowComesFrom)
{
    struct Case
    {
        const char *name;
        const char *defaultView;
        std::function<frmDocument *()> reach;
    };
    // Writes the RTF to a file, has the fake file dialog answer with its path, and opens it
    // through File Open, so the window comes from the same path a user would take.
    const auto opened = [this](const QByteArray &rtf) {
        writeFile(QStringLiteral("indented.rtf"), rtf);
        fileDialogs.answer = {path(QStringLiteral("indented.rtf"))};
        frame->commands().files.mnuFileOpen_Click();
        return active();
    };
    const Case cases[] = {
        {"File > New", "1",
            [this] {
                frame->commands().files.mnuFileNew_Click();
                return active();
            }},
        {"a failed open", "0",
            [this] {
                // The file does not exist, so the window checked is the one left active after the
                // open fails.
                frame->commands().files.openInNewWindow(path(QStringLiteral("missing.rtf")));
                return active();
            }},
        {"a start in Word Wrap view", "1", [this] { return active(); }},
        {"a start in Default View", "2", [this] { return active(); }},
        {"an open in Word Wrap view", "1",
            [&] { return opened("{\\rtf1\\pard\\fi-360\\li1080\\ri1440 indented\\par}"); }},
        {"an open in Print View", "0", [&] { return opened("{\\rtf1\\pard\\li720\\ri720 indented\\par}"); }},
        {"a switch back to the first window", "1",
            [this] {
                QMdiSubWindow *first = frame->documents().subWindowList().first();
                frame->commands().files.mnuFileNew_Click();
                // Makes the first window active again after a second was opened, so the ruler must
                // switch back to the first document's paragraph.
                frame->documents().setActiveSubWindow(first);
                return active();
            }},
        {"a change to Word Wrap view", "0",
            [this] {
                frame->commands().view.mnuViewMode_Click(ViewMode::WordWrap);
                return active();
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new core, and the preferences file is written before start(), so the
        // default view it names takes effect at startup.
        makeCore();
        core->services().printDialog = &printDialog;
        core->services().inputBox = &inputBox;
        writeFile(QStringLiteral("prefs.prf"), QByteArray("DefaultView:<") + c.defaultView + ">\r\n");
        ASSERT_NE(start(), nullptr);
        frmDocument *document = c.reach();
        ASSERT_NE(document, nullptr);
        // Runs pending events, so the layout and any deferred ruler refresh happen before the
        // markers are compared.
        settle();
        expectMarkersShowTheParagraph(document);
    }
}
