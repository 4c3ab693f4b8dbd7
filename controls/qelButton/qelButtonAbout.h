#pragma once

#include "platform/draw/PixelCanvas.h"

#include <QWidget>

class QUrl;

namespace qel {

class LinkOpener;

// The button's About popup: a small floating window owned by the control, with the control's name, version,
// two credit lines and a Close button. A click anywhere hides it; a press draws the Close button pressed.
class qelButtonAboutPopup final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize {380, 125};

    qelButtonAboutPopup(const QString &version, QWidget *owner);

    // Shows the popup floating over the desktop, titled "About qelButton " + version.
    void showAbout();
    const PixelCanvas &canvas() const { return m_canvas; }
    bool closePressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void redraw();

    QString m_version;
    PixelCanvas m_canvas;
    bool m_pressed = false;
};

// What OpenLink returns: above 32 when the link was handed to the desktop.
namespace OpenLinkResult {
constexpr int Success = 42;
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int Failed = 31;
} // namespace OpenLinkResult

// Opens a web or mail link through the opener (never through a shell); local files and other schemes are refused.
int OpenLink(LinkOpener &opener, const QString &sLink);

} // namespace qel
