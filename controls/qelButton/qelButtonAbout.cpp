/*
 * Draws and runs the button's About popup, and opens links handed to the control. The popup paints
 * everything into its own pixel canvas. showAbout resets the pressed flag and calls redraw, which
 * rebuilds the whole picture from the current system colours; paintEvent only copies that canvas
 * to the window. A mouse press and its release each flip the pressed flag and redraw, so the Close
 * button's gradient inverts while held, and the release also hides the window. OpenLink trims the
 * link and hands the opener only a URL that openableLinkUrl returns. Any other link becomes a code
 * for a missing local file or a denied access.
 */
#include "controls/qelButton/qelButtonAbout.h"

#include "controls/qelButton/ButtonDrawing.h"
#include "platform/draw/ColorMath.h"
#include "platform/shell/LinkOpener.h"

#include <QFileInfo>
#include <QPainter>
#include <QUrl>

#include <array>

namespace qel {

namespace {

// Text-format bits OR-ed together for PixelCanvas::DrawText; DT_LEFT is zero, so left alignment is
// simply the absence of DT_CENTER.
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_LEFT = 0x0;
// Brightness step added to and taken from the face colour to get the two ends of the Close
// button's gradient.
constexpr int FaceOffset = 15;
// the Close button: columns 290..359 of the gradient, rows 80..106
constexpr QRect CloseButton {QPoint(290, 80), QPoint(360, 106)};

} // namespace

// With CustomizeWindowHint only the listed decorations appear: a title bar and a minimise button.
// The canvas is made at ClientSize and the window is fixed to that size, so paintEvent's
// one-to-one copy always covers the client area.
qelButtonAboutPopup::qelButtonAboutPopup(const QString &version, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowMinimizeButtonHint)
    , m_version(version)
    , m_canvas(ClientSize)
{
    setObjectName(QStringLiteral("m_About"));
    setFixedSize(ClientSize);
    // Stays hidden until showAbout.
    hide();
}

void qelButtonAboutPopup::showAbout()
{
    setWindowTitle(QStringLiteral("About qelButton ") + m_version);
    // Clears any press left from an earlier showing, so Close opens drawn raised.
    m_pressed = false;
    // Repainted before show, so the first frame already uses the current system colours.
    redraw();
    show();
    raise();
}

void qelButtonAboutPopup::redraw()
{
    // The mask keeps only the low 24 bits of each system colour.
    const OleColor face = SysColors::Get(COLOR_BTNFACE) & 0xFFFFFF;
    const OleColor text = SysColors::Get(COLOR_BTNTEXT) & 0xFFFFFF;
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW) & 0xFFFFFF;
    m_canvas.SetBackground(face);

    QFont title = font();
    title.setPointSize(18);
    // A QRect built from two points includes both corners, so this caption box is 200 by 30
    // pixels.
    m_canvas.DrawText(QStringLiteral("qelButton"), QRect(QPoint(20, 10), QPoint(219, 39)),
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT, title, text);
    QFont version = font();
    version.setPointSize(10);
    m_canvas.DrawText(QStringLiteral("Version ") + m_version, QRect(22, 42, 200, 18), DT_SINGLELINE | DT_VCENTER,
                      version, text);
    QFont credit = font();
    credit.setPointSize(8);
    credit.setBold(true);
    m_canvas.DrawText(QStringLiteral("A themed push button for the suite's windows."), QRect(22, 66, 260, 16),
                      DT_SINGLELINE | DT_VCENTER, credit, text);
    credit.setBold(false);
    m_canvas.DrawText(QStringLiteral("Eleven looks, tooltips and hover tracking."), QRect(22, 84, 260, 16),
                      DT_SINGLELINE | DT_VCENTER, credit, text);

    // Unpressed, the gradient runs from light at the top to dark at the bottom; pressed swaps the
    // two ends.
    const OleColor light = ColorMath::OffsetColor(face, FaceOffset);
    const OleColor dark = ColorMath::OffsetColor(face, -FaceOffset);
    // x1..y2 are the rectangle's edges as QRect reports them; GradientV takes the height as y2 -
    // y1, 26 rows here.
    const int x1 = CloseButton.left();
    const int x2 = CloseButton.right();
    const int y1 = CloseButton.top();
    const int y2 = CloseButton.bottom();
    ButtonDrawing::GradientV(m_canvas, m_pressed ? dark : light, m_pressed ? light : dark, x1, y1, x2, y2 - y1);
    // the outline with its four corners cut
    ButtonDrawing::PlotLine(m_canvas, x1 + 2, y1, x2 - 1, y1, shadow);
    ButtonDrawing::PlotLine(m_canvas, x1 + 2, y2, x2 - 1, y2, shadow);
    ButtonDrawing::PlotLine(m_canvas, x1, y1 + 2, x1, y2 - 1, shadow);
    ButtonDrawing::PlotLine(m_canvas, x2, y1 + 2, x2, y2 - 1, shadow);
    // Two-pixel diagonals join the straight edges across each corner, where those edges stop
    // short.
    ButtonDrawing::PlotLine(m_canvas, x1, y1 + 2, x1 + 2, y1, shadow);
    ButtonDrawing::PlotLine(m_canvas, x2, y1 + 2, x2 - 2, y1, shadow);
    ButtonDrawing::PlotLine(m_canvas, x1, y2 - 2, x1 + 2, y2, shadow);
    ButtonDrawing::PlotLine(m_canvas, x2, y2 - 2, x2 - 2, y2, shadow);
    // For each corner, (dx, dy) points inward. The corner pixel and its two inward neighbours are
    // set back to the face colour, erasing the gradient left outside the diagonal.
    for (const auto &[cx, cy, dx, dy] : {std::array {x1, y1, 1, 1}, std::array {x2, y1, -1, 1},
                                         std::array {x1, y2, 1, -1}, std::array {x2, y2, -1, -1}}) {
        m_canvas.SetPixel(cx, cy, face);
        m_canvas.SetPixel(cx + dx, cy, face);
        m_canvas.SetPixel(cx, cy + dy, face);
    }
    QFont close = font();
    close.setPointSize(8);
    close.setUnderline(true);
    // Centred in the same rectangle as the gradient, underlined and blue.
    m_canvas.DrawText(QStringLiteral("Close"), CloseButton, DT_SINGLELINE | DT_VCENTER | DT_CENTER, close,
                      rgb(0, 0, 255));
    // Only schedules paintEvent; redraw is the only place the canvas changes.
    update();
}

void qelButtonAboutPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas.Image());
}

void qelButtonAboutPopup::mousePressEvent(QMouseEvent *)
{
    // A press anywhere in the popup draws Close pressed; there is no hit test against CloseButton.
    m_pressed = true;
    redraw();
}

void qelButtonAboutPopup::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
    redraw();
    // Any release hides the popup, wherever the pointer is.
    hide();
}

int OpenLink(LinkOpener &opener, const QString &sLink)
{
    const QString link = sLink.trimmed();
    // An empty or whitespace-only link fails without reaching the opener.
    if (link.isEmpty())
        return OpenLinkResult::Failed;
    // only web and mail links reach the desktop: a link must never start a program or open a local file
    if (const std::optional<QUrl> url = openableLinkUrl(link))
        return opener.openUrl(*url) ? OpenLinkResult::Success : OpenLinkResult::Failed;
    // A refused link is read as a path. AssumeLocalFile turns a bare name into a file URL, so a
    // missing file can be told apart from a refused scheme.
    const QUrl local = QUrl::fromUserInput(link, QString(), QUrl::AssumeLocalFile);
    // Only a local path that does not exist gives FileNotFound. An existing file, or any non-file
    // link, gives AccessDenied.
    if (local.isLocalFile() && !QFileInfo::exists(local.toLocalFile()))
        return OpenLinkResult::FileNotFound;
    return OpenLinkResult::AccessDenied;
}

} // namespace qel
