/*
 * Checks that clsAutoPositioner records a control's distance to a reference widget when
 * AddAssignment is called, and applies it again when RefreshPositions runs after the reference has
 * been resized or moved. The positioner is not told of later changes; it acts only when
 * RefreshPositions is called. Edge kinds keep the distance to the parent's right or bottom edge,
 * and offset kinds keep the offset from the reference. Distances are stored in twips, 15 to the
 * pixel unless the constructor is given another ratio.
 */
#include "translator/learning/clsAutoPositioner.h"

#include <gtest/gtest.h>
#include <memory>

namespace translator {

namespace {

// One table row: the kind passed to AddAssignment, the control's geometry before the resize, and
// the geometry expected after it.
struct PositionerCase
{
    const char *name;
    std::int32_t kind;
    QRect control; // in the parent, pixels
    QSize parentAfter;
    QRect expected;
};

} // namespace

// Each kind recorded against a 200 x 150 parent, then the parent resized; 15 twips to the pixel.
TEST(clsAutoPositioner, EachKindAppliedAfterTheParentIsResized)
{
    // Worked row: kind 0 with the left at 150 in a 200 px parent records 50 px to the right edge,
    // so at 300 px the left becomes 300 - 50 = 250. A result below zero, such as 40 - 50 = -10,
    // leaves the control where it was. So does a height of exactly zero, as in 40 - 20 - 20 for
    // kind 3.
    const PositionerCase cases[] = {
        {"left follows the right edge", 0, {150, 10, 30, 20}, {300, 150}, {250, 10, 30, 20}},
        {"top follows the bottom edge", 1, {10, 120, 30, 20}, {200, 250}, {10, 220, 30, 20}},
        {"width keeps the right margin", 2, {20, 10, 160, 20}, {260, 150}, {20, 10, 220, 20}},
        {"height keeps the bottom margin", 3, {10, 20, 30, 110}, {200, 100}, {10, 20, 30, 60}},
        {"kind 0 with no room left: unchanged", 0, {150, 10, 30, 20}, {40, 150}, {150, 10, 30, 20}},
        {"kind 1 with no room left: unchanged", 1, {10, 120, 30, 20}, {200, 20}, {10, 120, 30, 20}},
        {"kind 2 narrower than left plus margin: unchanged", 2, {20, 10, 160, 20}, {35, 150}, {20, 10, 160, 20}},
        {"kind 3 lower than top plus margin: unchanged", 3, {10, 20, 30, 110}, {200, 40}, {10, 20, 30, 110}},
        {"kind 7 is stored and ignored", 7, {10, 20, 30, 40}, {400, 300}, {10, 20, 30, 40}},
    };
    for (const PositionerCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh parent and positioner, so no item from an earlier row is refreshed
        // again.
        QWidget parent;
        parent.resize(200, 150);
        auto *control = new QWidget(&parent);
        control->setGeometry(row.control);
        clsAutoPositioner positioner;
        positioner.AddAssignment(control, &parent, row.kind);
        parent.resize(row.parentAfter);
        positioner.RefreshPositions();
        EXPECT_EQ(control->geometry(), row.expected);
    }
}

TEST(clsAutoPositioner, RecordedDistancesAreInTwips)
{
    QWidget parent;
    parent.resize(200, 150);
    auto *control = new QWidget(&parent);
    control->setGeometry(20, 10, 160, 20);
    clsAutoPositioner positioner;
    positioner.AddAssignment(control, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    // The margin right of the control is 200 - 20 - 160 = 20 px, stored as 300 twips. An unknown
    // kind such as 9 is still kept as an item but records no distance.
    positioner.AddAssignment(control, &parent, 9);
    ASSERT_EQ(positioner.items().size(), 2u);
    EXPECT_EQ(positioner.items()[0].lValue, 20 * 15);
    EXPECT_EQ(positioner.items()[1].tPosType, 9);
    EXPECT_EQ(positioner.items()[1].lValue, 0);
}

TEST(clsAutoPositioner, OffsetKindsFollowTheReferenceEvenToNegativePositions)
{
    const std::pair<std::int32_t, QRect> cases[] = {
        {clsAutoPositioner::LeftKeepsOffset, {-40, 60, 30, 20}},
        {clsAutoPositioner::TopKeepsOffset, {50, -20, 30, 20}},
    };
    for (const auto &[kind, expected] : cases) {
        SCOPED_TRACE(kind);
        QWidget parent;
        parent.resize(300, 300);
        auto *reference = new QWidget(&parent);
        reference->setGeometry(100, 100, 50, 50);
        auto *control = new QWidget(&parent);
        control->setGeometry(50, 60, 30, 20);
        clsAutoPositioner positioner;
        // Offsets are taken from the reference's origin: left 50 - 100 = -50 px and top 60 - 100 =
        // -40 px. After the move they give 10 - 50 = -40 and 20 - 40 = -20. These are applied
        // although they are negative, unlike the results of the edge kinds.
        positioner.AddAssignment(control, reference, kind);
        // the reference moves left and up past the control's origin
        reference->move(10, 20);
        positioner.RefreshPositions();
        EXPECT_EQ(control->geometry(), expected);
    }
}

TEST(clsAutoPositioner, NoItemsChangeNothingAndTheLaterItemWins)
{
    QWidget parent;
    parent.resize(200, 150);
    auto *control = new QWidget(&parent);
    control->setGeometry(20, 10, 100, 20);
    clsAutoPositioner empty;
    parent.resize(400, 300);
    // RefreshPositions with no items leaves the control alone.
    empty.RefreshPositions();
    EXPECT_EQ(control->geometry(), QRect(20, 10, 100, 20));

    // two width items: the first keeps a 280 px margin, the second the 40 px margin recorded later
    clsAutoPositioner positioner;
    positioner.AddAssignment(control, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    control->resize(340, 20);
    positioner.AddAssignment(control, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    // Items are applied in the order they were added. The first gives 500 - 20 - 280 = 200, and
    // the second overwrites it with 500 - 20 - 40 = 440.
    parent.resize(500, 300);
    positioner.RefreshPositions();
    EXPECT_EQ(control->width(), 440);
}

TEST(clsAutoPositioner, ControlsThatAreGoneAreSkipped)
{
    QWidget parent;
    parent.resize(200, 150);
    auto *gone = new QWidget(&parent);
    auto *kept = new QWidget(&parent);
    kept->setGeometry(20, 10, 160, 20);
    clsAutoPositioner positioner;
    positioner.AddAssignment(gone, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    positioner.AddAssignment(kept, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    // The deleted control's item stays in the list. The refresh must pass over it and still size
    // the kept control to 300 - 20 - 20 = 260.
    delete gone;
    parent.resize(300, 150);
    positioner.RefreshPositions();
    EXPECT_EQ(kept->width(), 260);
}

TEST(clsAutoPositioner, HalvesRoundToEven)
{
    // 1.5 twips to the pixel: the margin 76.5 twips is kept as 76, the new width 105.5 twips becomes 106,
    // that is 70.67 pixels, 71; rounding halves away from zero would give 77, 105 and 70
    QWidget parent;
    parent.resize(101, 50);
    auto *control = new QWidget(&parent);
    control->setGeometry(0, 0, 50, 10);
    clsAutoPositioner positioner(1.5);
    positioner.AddAssignment(control, &parent, clsAutoPositioner::WidthKeepsRightMargin);
    EXPECT_EQ(positioner.items().front().lValue, 76);
    parent.resize(121, 50);
    positioner.RefreshPositions();
    EXPECT_EQ(control->width(), 71);
}

TEST(clsAutoPositioner, ATopLevelWindowIsMeasuredByItsInnerSize)
{
    QWidget window;
    window.resize(300, 200);
    auto *control = new QWidget(&window);
    control->setGeometry(10, 10, 270, 170);
    clsAutoPositioner positioner;
    positioner.AddAssignment(control, &window, clsAutoPositioner::WidthKeepsRightMargin);
    positioner.AddAssignment(control, &window, clsAutoPositioner::HeightKeepsBottomMargin);
    // A shown top-level window may get a frame. The expected 400 - 10 - 20 = 370 and 260 - 10 - 20
    // = 230 hold only if the window's inner size, not its frame, is measured.
    window.show();
    window.resize(400, 260);
    positioner.RefreshPositions();
    EXPECT_EQ(control->geometry(), QRect(10, 10, 370, 230));
}

} // namespace translator
