/*
 * Builds the symbol bar: a grey strip of symbol labels laid out in twips, and two arrow labels
 * that scroll them. The symbol labels are made by the first LayoutSymbolBar call. fitTo then
 * decides from the frame's inner width whether the arrows show and where the row starts, and arrow
 * clicks move the row's first left by ScrollStep. BarLabel turns Qt mouse events into press,
 * release, click, double-click and move callbacks, which the bar wires to its own handlers. A
 * click types the symbol into the active document, a press repaints the label or swaps the arrow
 * picture, and pointer moves post a hint on the status line and put off its live word count.
 */
#include "penwhistle/frame/SymbolBar.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <functional>

namespace penwhistle {

namespace {

// The arrows sit 175 twips below the bar's top. ArrowLefts are their lefts until fitTo moves them.
constexpr int ArrowTop = 175;
constexpr int ArrowHeight = 225;
constexpr std::array<int, 2> ArrowLefts = {9915, 10185};
constexpr int ScrollStep = 660; // two symbols
constexpr int ShiftClickHint = 1198; // "Shift-click to insert uppercase"

const QColor BarGrey(0xCC, 0xCC, 0xCC);
const QColor PressedGrey(0x33, 0x33, 0x33);
const QString SymbolFont = QStringLiteral("Tahoma");
constexpr double SymbolPoints = 8.25;
constexpr double PressedPoints = 9;
constexpr double ReleasedPoints = 8;

// A label with the mouse events of a form's label: Click is a left press and release inside it, and a double
// click arrives as a click followed by DblClick, never as two clicks.
class BarLabel final : public QLabel
{
public:
    using QLabel::QLabel;

    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void(bool shift)> onClick;
    std::function<void(bool shift)> onDoubleClick;
    std::function<void()> onMove;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only a left press arms a click, yet onPress runs for any button, so any button changes
        // the look.
        m_pressed = event->button() == Qt::LeftButton;
        m_doubleClicked = false;
        if (onPress)
            onPress();
        event->accept();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Qt sends the second press of a double click here instead of to mousePressEvent.
        // Disarming the click means the release that follows runs onRelease but no second onClick,
        // so a double click reads as press, release, click, DblClick, release.
        m_pressed = false;
        m_doubleClicked = event->button() == Qt::LeftButton;
        if (m_doubleClicked && onDoubleClick)
            onDoubleClick(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click needs an armed press and a left release inside the label; dragging out before
        // letting go still runs onRelease, but not onClick.
        const bool click
            = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        m_pressed = false;
        m_doubleClicked = false;
        if (onRelease)
            onRelease();
        if (click && onClick)
            onClick(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Moves without a held button arrive only when mouse tracking is on, as it is for the
        // symbol labels.
        if (onMove)
            onMove();
        event->accept();
    }

private:
    bool m_pressed = false;
    bool m_doubleClicked = false;
};

// The look of a symbol: at rest on the bar's grey, pressed white bold on dark grey, released black again.
enum class SymbolLook { Rest, Pressed, Released };

void setLook(QLabel *label, SymbolLook look)
{
    QPalette palette = label->palette();
    // Rest and Released both take the bar's grey and black text; only Pressed turns dark grey with
    // white text.
    palette.setColor(QPalette::Window, look == SymbolLook::Pressed ? PressedGrey : BarGrey);
    palette.setColor(QPalette::WindowText, look == SymbolLook::Pressed ? Qt::white : Qt::black);
    label->setPalette(palette);
    // released, the label lets the bar show through
    label->setAutoFillBackground(look != SymbolLook::Released);
    QFont font(SymbolFont);
    // The sizes are 8.25 points at rest, 9 pressed and 8 released, so a symbol once clicked stays
    // a little smaller than untouched ones.
    font.setPointSizeF(look == SymbolLook::Rest ? SymbolPoints
            : look == SymbolLook::Pressed       ? PressedPoints
                                                : ReleasedPoints);
    font.setBold(look == SymbolLook::Pressed);
    label->setFont(font);
}

// An arrow picture of the scroll buttons: a triangle pointing left (0) or right (1) on a small raised face, or,
// pressed, a white triangle on the dark face that a pressed symbol shows.
QPixmap arrowPicture(int index, bool pressed)
{
    // The picture is sized in pixels from the arrow's twips box, the same box layoutSymbolRow
    // gives the arrow labels.
    const QSize size = qel::TwipsRect {0, 0, SymbolMoveWidth, ArrowHeight}.toPixels().size();
    QPixmap picture(size);
    picture.fill(pressed ? PressedGrey : BarGrey);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is shrunk by one pixel on its right and bottom so its last row and column stay
    // inside the picture.
    const QRect face = picture.rect().adjusted(0, 0, -1, -1);
    painter.setPen(pressed ? Qt::black : QColor(0x88, 0x88, 0x88));
    painter.drawRect(face);
    const int middle = size.height() / 2;
    // For a 15 by 15 picture, middle is 7. The left arrow's tip is at x 5 and its base at x 10,
    // with corners (10, 2) and (10, 12). The right arrow mirrors it, with the tip at x 10 and the
    // base at x 5.
    const int tip = index == 0 ? size.width() / 3 : size.width() - size.width() / 3;
    const int base = index == 0 ? tip + size.height() / 3 : tip - size.height() / 3;
    const QPolygon triangle(
        {QPoint(tip, middle), QPoint(base, middle - size.height() / 3), QPoint(base, middle + size.height() / 3)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? Qt::white : Qt::black);
    painter.drawPolygon(triangle);
    return picture;
}

} // namespace

SymbolBar::SymbolBar(
    modMain &core, FrameServices &frame, const DocumentArea &documents, StatusLine &status, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
    , m_frame(frame)
    , m_documents(documents)
    , m_status(status)
    , m_symbolMoveLeft(ArrowLefts)
{
    setObjectName(QStringLiteral("pctSymbols"));
    setFixedHeight(qel::twipsToPixels(BarHeight));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, BarGrey);
    setPalette(grey);
    // Both pictures of each arrow are drawn once here, and the mouse handlers only swap them. The
    // arrows stay hidden until fitTo shows them.
    for (int i = 0; i < 2; ++i) {
        m_arrowNormal[i] = arrowPicture(i, false);
        m_arrowPressed[i] = arrowPicture(i, true);
        auto *arrow = new BarLabel(this);
        arrow->setObjectName(qel::arrayName(QStringLiteral("lblSymbolMove"), i));
        arrow->setPixmap(m_arrowNormal[i]);
        arrow->onPress = [this, i] { lblSymbolMove_MouseDown(i); };
        arrow->onRelease = [this, i] { lblSymbolMove_MouseUp(i); };
        arrow->onClick = [this, i](bool) { lblSymbolMove_Click(i); };
        // a double click is one more click
        arrow->onDoubleClick = [this, i](bool) { lblSymbolMove_Click(i); };
        arrow->hide();
        arrow->setAccessibleName(QString::fromLatin1(i == 0 ? "Scroll Left" : "Scroll Right"));
        qel::makeAccessiblePressable(arrow);
        lblSymbolMove[i] = arrow;
    }
}

void SymbolBar::LayoutSymbolBar(int leftTwips)
{
    // The labels are made only on the first call; later calls recompute the lefts and move the
    // labels that already exist.
    if (lblSymbol.empty()) {
        for (int slot = 0; slot < SymbolCount; ++slot) {
            auto *label = new BarLabel(u'\n' + SymbolChar(slot), this);
            label->setObjectName(qel::arrayName(QStringLiteral("lblSymbol"), slot));
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            // Tracking lets mouseMoveEvent fire without a held button, so hovering alone posts the
            // Shift-click hint.
            label->setMouseTracking(true);
            setLook(label, SymbolLook::Rest);
            label->onPress = [this, slot] { lblSymbol_MouseDown(slot); };
            label->onRelease = [this, slot] { lblSymbol_MouseUp(slot); };
            label->onClick = [this, slot](bool shift) { lblSymbol_Click(slot, shift); };
            label->onDoubleClick = [this, slot](bool shift) { lblSymbol_DblClick(slot, shift); };
            label->onMove = [this, slot] { lblSymbol_MouseMove(slot); };
            // a screen reader presses it as a button named by its symbol
            qel::makeAccessiblePressable(label);
            label->show();
            lblSymbol.push_back(label);
        }
        // Raising the arrows keeps them above the symbols that scroll beneath them.
        for (QLabel *arrow : lblSymbolMove)
            arrow->raise();
    }
    m_symbolLeft = symbolLefts(leftTwips);
    layoutSymbolRow();
}

void SymbolBar::layoutSymbolRow()
{
    // Each symbol spans the bar's full height from its top; the arrows use their own 175-twip top
    // and 225-twip height.
    for (int slot = 0; slot < static_cast<int>(lblSymbol.size()); ++slot)
        lblSymbol[slot]->setGeometry(qel::TwipsRect {m_symbolLeft[slot], 0, SymbolWidth, BarHeight}.toPixels());
    for (int i = 0; i < 2; ++i) {
        lblSymbolMove[i]->setGeometry(
            qel::TwipsRect {m_symbolMoveLeft[i], ArrowTop, SymbolMoveWidth, ArrowHeight}.toPixels());
    }
}

void SymbolBar::fitTo(int innerWidth)
{
    m_innerWidth = innerWidth;
    // Before the first layout there are no lefts to fit, so only the width is kept for
    // lblSymbolMove_Click.
    if (m_symbolLeft.empty())
        return;
    const SymbolBarFit fit = fitSymbolBar(m_symbolLeft.front(), m_symbolLeft.back(), m_symbolMoveLeft, innerWidth);
    m_symbolMoveLeft = fit.arrowLefts;
    for (QLabel *arrow : lblSymbolMove)
        arrow->setVisible(fit.arrowsShown);
    // When fitSymbolBar names a new first left, the whole row is recomputed from it; otherwise the
    // row stays put and only the arrows' new lefts are applied.
    if (fit.firstLeft)
        LayoutSymbolBar(*fit.firstLeft);
    else
        layoutSymbolRow();
}

std::vector<PaneStop> SymbolBar::keyStops()
{
    std::vector<PaneStop> stops;
    // Each symbol stop types its symbol through lblSymbol_Click with the Shift state it is given;
    // the arrow stops carry no action.
    for (int slot = 0; slot < int(lblSymbol.size()); ++slot)
        stops.push_back({lblSymbol[slot], -1, [this, slot](bool shift) { lblSymbol_Click(slot, shift); }});
    for (QLabel *arrow : lblSymbolMove)
        stops.push_back({arrow, -1, {}});
    return stops;
}

// ---- symbols ----

void SymbolBar::lblSymbol_Click(int Index, bool shift)
{
    DocumentWindow *document = m_documents.ActiveForm();
    if (!document) {
        m_frame.showNoWindowsNotice();
        return;
    }
    // the symbol is the caption's last character, below its line break
    QString symbol = lblSymbol.at(Index)->text().right(1);
    // toUpper works on the one symbol, so Shift-click on a small letter gives its capital and
    // leaves signs without case as they are.
    if (shift)
        symbol = symbol.toUpper();
    document->rtfText->SetSelText(symbol);
}

void SymbolBar::lblSymbol_DblClick(int Index, bool shift)
{
    // the double click's first click has typed the symbol already; this types it once more
    lblSymbol_Click(Index, shift);
}

void SymbolBar::lblSymbol_MouseDown(int Index)
{
    setLook(lblSymbol.at(Index), SymbolLook::Pressed);
}

void SymbolBar::lblSymbol_MouseUp(int Index)
{
    // After release the label keeps the Released look, with no background of its own, until it is
    // pressed again.
    setLook(lblSymbol.at(Index), SymbolLook::Released);
}

void SymbolBar::lblSymbol_MouseMove(int)
{
    m_status.setLblStatus(0, m_core.str(ShiftClickHint));
    // the word count comes back once the pointer has left the symbols for the count's interval
    m_status.restartLiveWordCount();
}

// ---- scroll arrows ----

void SymbolBar::lblSymbolMove_Click(int Index)
{
    if (m_symbolLeft.empty())
        return;
    const int first = m_symbolLeft.front();
    // The left arrow asks for the row's first symbol 660 twips further right, towards its start: a
    // first left of -1000 becomes -340.
    if (Index == 0) {
        LayoutSymbolBar(first + ScrollStep);
        return;
    }
    // The right arrow moves the row 660 twips left while the last symbol's left is at or past the
    // inner width. With an inner width of 9000 and the last symbol at 9300, the first left drops
    // by 660.
    if (m_symbolLeft.back() >= m_innerWidth)
        LayoutSymbolBar(first - ScrollStep);
    else
        fitTo(m_innerWidth); // the last symbol is in view: it stops at the left arrow
}

void SymbolBar::lblSymbolMove_MouseDown(int Index)
{
    // A press swaps in the dark picture; the release puts the normal one back whether or not the
    // click counted.
    lblSymbolMove.at(Index)->setPixmap(m_arrowPressed.at(Index));
}

void SymbolBar::lblSymbolMove_MouseUp(int Index)
{
    lblSymbolMove.at(Index)->setPixmap(m_arrowNormal.at(Index));
}

} // namespace penwhistle
