/*
 * Implements a frameless tooltip window that never takes activation, sizes itself from its text,
 * title and icon, and in balloon mode masks itself to a rounded body with a stem at its top edge.
 * The constructor wires two single-shot timers: the show timer calls showAt at the cursor position
 * of the moment it fires, and the hide timer calls hideTip. Once watchOwner installs the event
 * filter, pointer moves over the owner start the show delay, and leave, press, key or hide events
 * hide the tip. Text, title and icon setters call relayout, which resizes and reshapes the window
 * before the next paint; the colour setters only repaint.
 */
#include "controls/qelButton/TipWindow.h"

#include "platform/draw/Regions.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace qel {

namespace {

// Layout sizes in pixels, shared by relayout and paintEvent so the painted parts land inside the
// size and mask that relayout made.
constexpr int Padding = 6;
constexpr int IconPixels = 16;
constexpr int StemHeight = 12;
constexpr int StemWidth = 14;
constexpr int StemInset = 16;
constexpr int CornerDiameter = 10;
constexpr int MaxTextWidth = 300;
// Where the tip's top-left goes relative to the pointer: 2 pixels right and 20 below.
constexpr QPoint CursorOffset {2, 20};

QIcon titleIconOf(int icon)
{
    const QStyle *style = QApplication::style();
    switch (icon) {
    case TipWindow::IconInfo:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case TipWindow::IconWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case TipWindow::IconError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

} // namespace

TipWindow::TipWindow(QWidget *owner, bool balloon)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
    , m_balloon(balloon)
    , m_textColor(SysColors::Get(COLOR_INFOTEXT))
    , m_bkColor(SysColors::Get(COLOR_INFOBK))
{
    // The tip shows without taking activation from the owner's window, and mouse events pass
    // through it to what lies beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(ShowDelayMs);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(AutoHideMs);
    // The cursor is read when the delay ends, so the tip appears where the pointer rests rather
    // than where it first moved.
    connect(&m_showTimer, &QTimer::timeout, this, [this] { showAt(QCursor::pos()); });
    connect(&m_hideTimer, &QTimer::timeout, this, &TipWindow::hideTip);
    relayout();
}

TipWindow::~TipWindow()
{
    // m_owner is a QPointer, so an owner that is already destroyed is skipped here.
    if (m_owner)
        m_owner->removeEventFilter(this);
}

void TipWindow::SetText(const QString &text)
{
    m_text = text;
    relayout();
}

void TipWindow::SetTitle(int icon, const QString &title)
{
    m_icon = icon;
    m_title = title;
    relayout();
}

void TipWindow::SetTextColor(OleColor colour)
{
    // Only the low 24 bits, the red, green and blue bytes, are kept; the high byte is always
    // cleared.
    m_textColor = colour & 0x00FFFFFFu;
    update();
}

void TipWindow::SetBkColor(OleColor colour)
{
    m_bkColor = colour & 0x00FFFFFFu;
    update();
}

void TipWindow::watchOwner()
{
    if (!m_owner)
        return;
    m_owner->installEventFilter(this);
    // The show delay starts at once, without waiting for a first mouse move.
    m_showTimer.start();
}

void TipWindow::showAt(const QPoint &globalPos)
{
    m_showTimer.stop();
    if (m_text.isEmpty())
        return;
    // For a balloon the window moves up and left so that the stem tip lands near the pointer: the
    // offset becomes (2 - 23, 20 - 12), so the window's origin is the pointer plus (-21, 8) and
    // the stem tip at x = 16 sits at the pointer plus (-5, 8).
    QPoint at = globalPos + CursorOffset;
    if (m_balloon)
        at -= QPoint(StemInset + StemWidth / 2, CursorOffset.y() - StemHeight + 4);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Keeps the whole window inside the available area of the screen under the point; std::max
        // keeps the upper bound no lower than the lower one, so a tip larger than the area is
        // pinned to its left or top edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
    raise();
    // Each show starts the auto-hide, so the tip hides AutoHideMs later unless an owner event
    // hides it sooner.
    m_hideTimer.start();
}

void TipWindow::hideTip()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    hide();
}

bool TipWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter never consumes an event: the owner still handles every one.
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move starts the delay only when the tip is hidden and no timer runs, so the delay
        // counts from the first move rather than the last, and a visible tip does not follow the
        // pointer; after auto-hide the next move starts a new delay.
        if (!isVisible() && !m_showTimer.isActive() && !m_hideTimer.isActive())
            m_showTimer.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Hide:
        hideTip();
        break;
    default:
        break;
    }
    return false;
}

QRect TipWindow::bodyRect() const
{
    return m_balloon ? QRect(0, StemHeight, width(), height() - StemHeight) : rect();
}

void TipWindow::relayout()
{
    const QFontMetrics metrics(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // Text wraps at MaxTextWidth; the 10000 height only bounds the measuring box.
    const QRect textBox = metrics.boundingRect(QRect(0, 0, MaxTextWidth, 10000), Qt::TextWordWrap, m_text);
    int contentWidth = textBox.width();
    int contentHeight = textBox.height();
    if (!m_title.isEmpty() || m_icon != IconNone) {
        // Example: a 120-pixel title with an icon needs 16 + 6 + 120 = 142 pixels, and the title
        // line adds max(16, bold height) + 3 to the height.
        const int titleWidth = (m_icon != IconNone ? IconPixels + Padding : 0) + boldMetrics.horizontalAdvance(m_title);
        contentWidth = std::max(contentWidth, titleWidth);
        contentHeight += std::max(IconPixels, boldMetrics.height()) + Padding / 2;
    }
    const int bodyHeight = contentHeight + 2 * Padding;
    // two spare pixels keep the last glyph clear of the border
    const int fullWidth = std::max(contentWidth + 2 * Padding + 2, m_balloon ? StemInset + StemWidth + Padding : 0);
    resize(fullWidth, bodyHeight + (m_balloon ? StemHeight : 0));
    if (m_balloon) {
        // a rounded body with a stem rising from its top edge towards the pointer
        QRegion shape = roundRectRegion(0, StemHeight, width(), height(), CornerDiameter, CornerDiameter, size());
        shape += polygonRegion(
            QPolygon({{StemInset, 0}, {StemInset, StemHeight + 1}, {StemInset + StemWidth, StemHeight + 1}}), size());
        setMask(shape);
    } else {
        clearMask();
    }
    update();
}

void TipWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = toQColor(m_bkColor);
    const QColor foreground = toQColor(m_textColor);
    // The whole rectangle is filled; for a balloon the mask cuts away what lies outside the body
    // and stem.
    painter.fillRect(rect(), background);
    painter.setPen(foreground);
    const QRect body = bodyRect();
    if (m_balloon) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(
            QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), CornerDiameter / 2.0, CornerDiameter / 2.0);
        painter.drawLine(QPointF(StemInset + 0.5, 0.5), QPointF(StemInset + 0.5, StemHeight + 0.5));
        painter.drawLine(QPointF(StemInset + 0.5, 0.5), QPointF(StemInset + StemWidth, StemHeight + 0.5));
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The same Padding inset that relayout reserved around the content.
    QRect content = body.adjusted(Padding, Padding, -Padding, -Padding);
    if (!m_title.isEmpty() || m_icon != IconNone) {
        int x = content.left();
        const QIcon icon = titleIconOf(m_icon);
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(x, content.top(), IconPixels, IconPixels));
            x += IconPixels + Padding;
        }
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const int lineHeight = std::max(IconPixels, QFontMetrics(bold).height());
        painter.drawText(
            QRect(x, content.top(), content.right() - x + 1, lineHeight), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        painter.setFont(font());
        content.setTop(content.top() + lineHeight + Padding / 2);
    }
    // the text is shown as it stands: no "&" processing
    painter.drawText(content, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

} // namespace qel
