/*
 * Builds the find and replace strip and holds its controls for FindCommands to use. Each control
 * is placed by a twips rectangle through qel::placedControl and named as its field, with arrays
 * named by index through qel::arrayName. There is a one-pixel separator, two grey right-aligned
 * labels, a picture beside each of the two text boxes, six buttons whose captions start as string
 * numbers, and five option boxes in two columns, with Wrap Around checked. Each time the panel
 * shows, the option boxes widen to fit their captions and the separator stretches across the
 * screen. A double-click on the panel itself is passed on as the DblClick signal.
 */
#include "penwhistle/frame/FindReplacePanel.h"

#include "platform/core/Twips.h"
#include "platform/draw/Magnifier.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace penwhistle {

namespace {

// The height is in twips; the constructor turns it into pixels once, and the panel keeps that
// height fixed.
constexpr int PanelHeight = 795;
constexpr int OptionGap = 8; // pixels between the two columns of option boxes
const QColor LineColour(0xC0, 0xC0, 0xC0);
// The labels' grey comes from the platform's qel::QuietGrey, set into each label's WindowText
// colour.
const QColor LabelGrey = QColor::fromRgb(qel::QuietGrey);

// Set on every child once all of them exist, so each control shares this one face and size.
QFont tahoma()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

// "Replace with": two arrows turning into each other, 16 by 16 pixels
QPixmap replacePicture()
{
    // The picture starts transparent, so only the two strokes show. Each stroke is a curve with
    // its own arrowhead: the upper one runs left to right and the lower one runs right to left.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(QColor(0x20, 0x60, 0xA0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath upper;
    upper.moveTo(3, 7);
    upper.cubicTo(3, 2, 11, 2, 12, 6);
    painter.drawPath(upper);
    painter.drawPolyline(QPolygonF({QPointF(9.5, 5.5), QPointF(12, 6.5), QPointF(13.5, 3.5)}));
    QPainterPath lower;
    lower.moveTo(13, 9);
    lower.cubicTo(13, 14, 5, 14, 4, 10);
    painter.drawPath(lower);
    painter.drawPolyline(QPolygonF({QPointF(6.5, 10.5), QPointF(4, 9.5), QPointF(2.5, 12.5)}));
    return picture;
}

} // namespace

// The panel is built hidden. Its fitting and its separator wait for showEvent.
FindReplacePanel::FindReplacePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pctFindReplace"));
    setFixedHeight(qel::twipsToPixels(PanelHeight));
    qel::setOwnGround(this, Qt::white);
    createControls();
    hide();
}

void FindReplacePanel::createControls()
{
    // The separator starts at 1 by 1 pixel. Its Window colour with autoFillBackground paints it
    // solid grey, and pctFindReplace_Paint gives it its width.
    lnFindReplace = new QFrame(this);
    lnFindReplace->setObjectName(QStringLiteral("lnFindReplace"));
    lnFindReplace->setFrameShape(QFrame::NoFrame);
    lnFindReplace->setAutoFillBackground(true);
    QPalette line = lnFindReplace->palette();
    line.setColor(QPalette::Window, LineColour);
    lnFindReplace->setPalette(line);
    lnFindReplace->setGeometry(0, 0, 1, 1);

    // Each label is right-aligned against the box it stands before and drawn in LabelGrey through
    // its palette.
    const auto label = [this](int index, const qel::TwipsRect &place) {
        auto *made = qel::placedControl<QLabel>(this, qel::arrayName(QStringLiteral("lblFindReplace"), index), place);
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette grey = made->palette();
        grey.setColor(QPalette::WindowText, LabelGrey);
        made->setPalette(grey);
        made->setToolTip(QStringLiteral("Matches"));
        return made;
    };
    lblFindReplace[0] = label(0, {30, 150, 885, 210});
    lblFindReplace[1] = label(1, {45, 465, 885, 210});

    imgFind = qel::placedControl<QLabel>(this, QStringLiteral("imgFind"), {1035, 135, 195, 210});
    imgFind->setPixmap(qel::magnifierPicture(QSize(13, 14))); // "Find what"
    imgFind->setToolTip(QStringLiteral("Find what"));
    imgReplace = qel::placedControl<QLabel>(this, QStringLiteral("imgReplace"), {990, 435, 240, 240});
    imgReplace->setPixmap(replacePicture());
    imgReplace->setToolTip(QStringLiteral("Replace with"));

    txtFind = qel::placedControl<QLineEdit>(this, QStringLiteral("txtFind"), {1275, 105, 2160, 285});
    txtFind->setToolTip(QStringLiteral("Find"));
    txtReplace = qel::placedControl<QLineEdit>(this, QStringLiteral("txtReplace"), {1275, 420, 2160, 285});
    txtReplace->setToolTip(QStringLiteral("Replace"));
    // each box is named by the picture beside it
    qel::labelField(imgFind, txtFind);
    qel::labelField(imgReplace, txtReplace);

    // captions are string numbers until the frame's load puts in their texts
    const auto button = [this](const char *name, const qel::TwipsRect &place, int caption, const char *tip) {
        auto *made = qel::placedControl<QPushButton>(this, QString::fromLatin1(name), place);
        made->setText(QString::number(caption));
        made->setProperty("tag", QString::number(caption));
        made->setToolTip(QString::fromLatin1(tip));
        made->setAutoDefault(false);
        return made;
    };
    cmdFindPrev = button("cmdFindPrev", {3510, 90, 765, 285}, 1360, "Find the previous occurrence");
    cmdFindNext = button("cmdFindNext", {4335, 90, 780, 285}, 1361, "Find the next occurrence");
    cmdSpecial = button("cmdSpecial", {5175, 90, 780, 285}, 1362, "Find a special character");
    cmdReplace = button("cmdReplace", {3510, 405, 765, 285}, 1361, "Replace the next occurence");
    cmdReplaceAll = button("cmdReplaceAll", {4335, 405, 780, 285}, 1363, "Replace all occurrences");
    cmdSimpleReplace = button("cmdSimpleReplace", {5175, 405, 780, 285}, 1364, "Simple replace (erases formatting)");
    // two buttons show "Next": a screen reader says which
    cmdFindNext->setAccessibleName(QStringLiteral("Find next"));
    cmdReplace->setAccessibleName(QStringLiteral("Replace next"));
    // cmdSpecial is left out, so it is the only button that works before anything is typed.
    for (QPushButton *idle : {cmdFindPrev, cmdFindNext, cmdReplace, cmdReplaceAll, cmdSimpleReplace})
        idle->setEnabled(false);

    struct OptionPlace
    {
        int index;
        qel::TwipsRect place;
        int caption;
    };
    // Listed in reading order rather than index order; each box still lands in chkOptions at its
    // FindOption index.
    const OptionPlace options[] = {
        {FindOption::WholeWord, {6060, 75, 1590, 195}, 1365},
        {FindOption::WrapAround, {7770, 75, 1470, 195}, 1368},
        {FindOption::Incremental, {6060, 315, 1215, 195}, 1366},
        {FindOption::CaseSensitive, {7770, 315, 1470, 195}, 1369},
        {FindOption::ReplaceFormatting, {6060, 555, 1815, 195}, 1367},
    };
    for (const OptionPlace &option : options) {
        auto *box = qel::placedControl<QCheckBox>(
            this, qel::arrayName(QStringLiteral("chkOptions"), option.index), option.place);
        box->setText(QString::number(option.caption));
        box->setProperty("tag", QString::number(option.caption));
        chkOptions[option.index] = box;
    }
    // Wrap Around is the only option checked from the start.
    chkOptions[FindOption::WrapAround]->setChecked(true);

    // findChildren is recursive, so the separator and every nested child take the font too.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFont(tahoma());
}

// Boxes only grow, never shrink below their placed width. Only the second column moves, and only
// to the right, so running this on each show changes nothing once everything fits.
void FindReplacePanel::fitOptionCaptions()
{
    // the face that stands in for Tahoma is wider than Tahoma: each box takes the room its caption needs (the
    // captions are the string table's by the time the panel shows), and the second column moves right as far as
    // it must to clear the first
    for (QCheckBox *box : chkOptions)
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    // geometry().right() is x + width − 1. For example, if the first column now ends at pixel 520,
    // a second-column box at x 518 moves to 528, while one already at 540 stays where it is.
    const int firstColumnEnd = std::max(
        chkOptions[FindOption::WholeWord]->geometry().right(), chkOptions[FindOption::Incremental]->geometry().right());
    for (const int index : {FindOption::WrapAround, FindOption::CaseSensitive}) {
        QCheckBox *box = chkOptions[index];
        box->move(std::max(box->x(), firstColumnEnd + OptionGap), box->y());
    }
}

bool FindReplacePanel::option(int index) const
{
    // An index outside 0 to Count − 1 gives false instead of reading past the array.
    return index >= 0 && index < FindOption::Count && chkOptions[index]->isChecked();
}

std::vector<QWidget *> FindReplacePanel::keyOrder() const
{
    return {txtFind, cmdFindPrev, cmdFindNext, cmdSpecial, txtReplace, cmdReplace, cmdReplaceAll, cmdSimpleReplace,
        chkOptions[FindOption::WholeWord], chkOptions[FindOption::WrapAround], chkOptions[FindOption::Incremental],
        chkOptions[FindOption::CaseSensitive], chkOptions[FindOption::ReplaceFormatting]};
}

void FindReplacePanel::pctFindReplace_Paint()
{
    // A hidden panel leaves the separator as it is.
    if (isHidden())
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the panel's own width is used instead.
    const int width = screen ? screen->geometry().width() : this->width();
    lnFindReplace->setGeometry(0, 0, width, 1);
}

void FindReplacePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The captions are fitted before the separator is sized; both depend on the panel actually
    // being shown.
    fitOptionCaptions();
    pctFindReplace_Paint();
}

void FindReplacePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    // The base handler runs first, then the signal goes out for each double-click on the panel's
    // own background.
    emit DblClick();
}

} // namespace penwhistle
