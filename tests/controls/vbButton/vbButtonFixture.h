#pragma once

#include "controls/vbButton/vbButton.h"
#include "controls/vbButton/vbButtonPainter.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/PropertyBag.h"
#include "tests/platform/draw/PixelExpect.h"
#include "tests/support/FakeMessageBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <memory>

namespace qel::test {

// the fixed grey palette of scheme 3
inline constexpr OleColor F = 0xC0C0C0;
inline constexpr OleColor Sh = 0x808080;
inline constexpr OleColor L = 0xDFDFDF;
inline constexpr OleColor Hi = 0xFFFFFF;
inline constexpr OleColor D = 0x000000;

// A container with answers a test sets: its mode, name for the control, colours, default-button display and
// the widget the pointer is over.
class FakeSite final : public ControlSite
{
public:
    explicit FakeSite(MessageBoxService &messages)
        : ControlSite(messages)
    {
    }

    bool userMode = true;
    QString displayName = QStringLiteral("vbButton1");
    bool displayAsDefault = false;
    OleColor back = rgb(10, 20, 30);
    OleColor fore = rgb(200, 210, 220);
    QWidget *under = nullptr;

    bool UserMode() const override { return userMode; }
    QString DisplayName(const QWidget &) const override { return displayName; }
    OleColor BackColor(const QWidget &) const override { return back; }
    OleColor ForeColor(const QWidget &) const override { return fore; }
    bool DisplayAsDefault(const QWidget &) const override { return displayAsDefault; }
    QPoint CursorPos() const override { return {}; }
    QWidget *WindowAt(const QPoint &) const override { return under; }
};

// Gives a hidden widget its size at once, as a shown one gets it from its resize event.
inline void layOut(QWidget &widget, int width, int height)
{
    widget.resize(width, height);
    QResizeEvent event(widget.size(), QSize());
    QCoreApplication::sendEvent(&widget, &event);
}

// One drawing pass of a face onto a canvas of its size.
inline PixelCanvas paintFace(const vbButtonFace &face)
{
    PixelCanvas canvas(face.client);
    vbButtonPainter painter(canvas, face);
    painter.paint();
    return canvas;
}

inline Picture solidPicture(QSize size, OleColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(toQRgb(colour));
    return Picture::fromBitmap(QPixmap::fromImage(image));
}

// Classic system colours, a recording message box and a fake container for every vbButton test.
class vbButtonTest : public ClassicColours
{
protected:
    std::unique_ptr<vbButton> makeButton(const PropertyBag &bag, int width = 40, int height = 20)
    {
        auto button = std::make_unique<vbButton>(m_site);
        button->ReadProperties(bag);
        layOut(*button, width, height);
        // a loaded button builds its palette when it is shown; Refresh does the same for a hidden one
        button->Refresh();
        return button;
    }

    // The pointer rests over the button (or over nothing).
    void pointerOver(vbButton *button) { m_site.under = button; }

    FakeMessageBox m_messages {QStringLiteral("translator")};
    FakeSite m_site {m_messages};
};

} // namespace qel::test
