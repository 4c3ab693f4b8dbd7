#pragma once

#include "penwhistle/frame/BarRules.h"
#include "platform/ui/AccessibleControls.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QPainter;

namespace penwhistle {

// A self-drawn strip of button pictures on a plain grey ground: the tool bar and the format bar. Under the
// pictures it draws the checked frames of buttons that show an on/off state and one frame that follows the
// mouse (hover) and takes a second look while a mouse button is held (pressed, the picture sunk a pixel). A
// pressed button keeps the mouse until it is released; a click is a left press and release on the same button.
// A screen reader finds each button as a child of the bar, named by what its picture means; its press is a click
// on the button.
class ButtonBar : public QWidget, public qel::AccessibleButtonRow
{
    Q_OBJECT

public:
    ButtonBar(BarKind kind, QWidget *parent);

    BarKind kind() const { return m_kind; }
    int buttonCount() const { return int(m_buttons.size()); }

    // The picture a button shows; a button takes the size of its picture.
    void setPicture(int index, const QPixmap &picture);
    QPixmap picture(int index) const;

    // Places every button (all) or the one at index. The first call fixes the spacing from the pictures' widths
    // of that moment; later pictures of other sizes keep it.
    void LayoutIcons(bool all, int index);
    // Where a button stands, in twips, sunk while it is pressed.
    qel::TwipsRect buttonRect(int index) const;
    // The button under a point of the bar (pixels); -1 for the ground and for separators.
    int buttonAt(const QPoint &point) const;

    // Shows or hides the checked frame of a button; the frame is made where the button stands the first time.
    void setChecked(int index, bool checked);
    bool isChecked(int index) const;

    // The frame that follows the mouse.
    bool frameShown() const { return m_frameShown; }
    FrameLook frameLook() const { return m_frameLook; }
    qel::TwipsRect frameRect() const { return m_frameRect; }
    void hideFrame();

    // The buttons the keyboard stops at, in order (every button but the separators).
    std::vector<int> keyButtons() const;
    // The button the keyboard is on while the bar has the focus; -1 for none. Its place shows the focus.
    void setKeyButton(int index);
    int keyButton() const { return m_keyButton; }

    int accessibleButtonCount() const override { return buttonCount(); }
    qel::AccessibleButton accessibleButton(int index) const override;
    void accessiblePress(int index) override;

    // Pops a menu up at a screen position; the program's own by default, tests record instead.
    std::function<void(QMenu *menu, const QPoint &globalPosition)> popupMenu;

signals:
    // The mouse moved over the bar's ground, away from its buttons.
    void backgroundMoved();

protected:
    // A click on a button, and the second press of a double click on one.
    virtual void buttonClick(int index) = 0;
    virtual void buttonDblClick(int index) { static_cast<void>(index); }
    // A press on the bar's ground.
    virtual void backgroundPress(Qt::MouseButton button, const QPoint &globalPosition)
    {
        static_cast<void>(button);
        static_cast<void>(globalPosition);
    }
    // Pops a menu up under a button.
    void popupUnder(QMenu *menu, int index);
    // The ground the frames and pictures lie on.
    virtual void paintGround(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Button
    {
        BarButton kind;
        QPixmap picture;
        qel::TwipsRect place;
        bool sunk = false;
        std::optional<qel::TwipsRect> checkFrame; // made the first time the state is set
        bool checked = false;
    };

    void button_MouseDown(int index);
    void button_MouseMove(int index);
    void button_MouseUp(int index);
    void ShowHoverFrame(int index);
    void ShowPressedFrame(int index);
    void placeButton(int index);
    void drawFrame(QPainter &painter, const qel::TwipsRect &rect, const FrameLook &look) const;

    BarKind m_kind;
    std::vector<Button> m_buttons;
    std::vector<int> m_offsets; // filled by the first layout
    bool m_frameShown = false;
    FrameLook m_frameLook = HoverLook;
    qel::TwipsRect m_frameRect;
    int m_captured = -1; // the button that holds the mouse while pressed
    bool m_clickEnds = false; // the release of the held button is a click
    int m_keyButton = -1;
};

} // namespace penwhistle
