#pragma once

#include "controls/common/ButtonPress.h"
#include "platform/core/Colors.h"
#include "platform/ui/AccessibleControls.h"

#include <QFont>
#include <QWidget>
#include <cstdint>

namespace qel {

class ControlSite;
class PropertyBag;
class BTNLabel;
class BTNShape;

// A label button: a rectangle border with a centred caption, which moves while a mouse button is held. Its mouse
// and key events go on to the holder, its settings live in its parts and are kept in the holder's property bag,
// and every property change is announced with PropertyChanged. A component: no window of the suite places one.
// A screen reader finds one push button named by the caption; its press is a click.
class BTN final : public QWidget, public qel::AccessibleButtonControl
{
    Q_OBJECT

public:
    explicit BTN(qel::ControlSite &site, QWidget *parent = nullptr);

    // The parts, named as the control names them.
    BTNShape *Shape1 = nullptr;
    BTNLabel *Label1 = nullptr;

    qel::OleColor BackColor() const { return m_BackColor; }
    void SetBackColor(qel::OleColor New_BackColor);
    qel::OleColor ForeColor() const;
    void SetForeColor(qel::OleColor New_ForeColor);
    bool Enabled() const;
    void SetEnabled(bool New_Enabled);
    QFont Font() const;
    void SetFont(const QFont &New_Font);
    // 0 transparent, 1 opaque.
    std::int16_t BackStyle() const { return m_BackStyle; }
    void SetBackStyle(std::int16_t New_BackStyle);
    // The border's line style, as the shape takes it.
    std::int16_t BorderStyle() const;
    void SetBorderStyle(std::int16_t New_BorderStyle);
    // Repaints the whole control at once.
    void Refresh();
    QString Caption() const;
    void SetCaption(const QString &New_Caption);
    qel::OleColor BorderColor() const;
    void SetBorderColor(qel::OleColor New_BorderColor);

    qel::AccessibleButton accessibleButton() const override;
    void accessiblePress() override;

    void ReadProperties(const qel::PropertyBag &PropBag);
    void WriteProperties(qel::PropertyBag &PropBag) const;

signals:
    void Click();
    void DblClick();
    void KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void KeyPress(std::int16_t KeyAscii);
    void KeyUp(std::int16_t KeyCode, std::int16_t Shift);
    // Coordinates in twips, of the part that had the mouse event.
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void PropertyChanged(const QString &propertyName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Shape1 over the whole control, Label1 across its width and centred in its height.
    void UserControl_Resize();
    // The pressed look: the caption 10 twips right and down.
    void pressCaption();
    // Raises the mouse event of the control or of Label1, with the part's own coordinates, and gives the caption
    // its pressed look on a press and its place back on a release.
    void raiseMouse(QMouseEvent *event);
    void propertyChanged(const char *name);

    qel::ControlSite &m_site;
    qel::OleColor m_BackColor = 0;
    std::int16_t m_BackStyle = 1;
    // a left press on the control arms its click for the release
    ButtonPress m_press;
};

} // namespace qel
