#pragma once

#include "controls/common/ClickableButton.h"
#include "controls/vbButton/vbButtonLayout.h"
#include "controls/vbButton/vbButtonPalette.h"
#include "platform/core/Colors.h"
#include "platform/draw/Picture.h"
#include "platform/draw/PixelCanvas.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QTimer;

namespace qel {
class ControlSite;
class PropertyBag;
}

// An owner-drawn push button with fourteen looks in four colour schemes, an optional picture beside, above,
// below or behind its caption, hover events of its own and an optional check-box behaviour. Its settings are
// read from and written to a property bag under short keys; every property write tells the container through
// PropertyChanged. It draws into its own image, which the window shows.
class vbButton final : public qel::ClickableButton
{
    Q_OBJECT

public:
    // A freshly placed button: 1305 x 480 twips.
    static constexpr int NewWidth = 87;
    static constexpr int NewHeight = 32;

    explicit vbButton(qel::ControlSite &site, QWidget *parent = nullptr);
    ~vbButton() override;

    // Lifecycle: a new instance placed by a designer, or settings read from and written to the container.
    void InitProperties();
    void ReadProperties(const qel::PropertyBag &bag);
    void WriteProperties(qel::PropertyBag &bag) const;
    // Called by the container when one of its ambient values changed.
    void AmbientChanged(const QString &name);
    // Called by the container when the control's access key is pressed.
    void AccessKeyPress();

    // Drawing stops until Refresh (or the next show); property writes still store their values.
    void DisableRefresh();
    void Refresh();

    qel::OleColor BackColor() const { return m_BackColor; }
    void SetBackColor(qel::OleColor color);
    qel::OleColor BackOver() const { return m_BackOver; }
    void SetBackOver(qel::OleColor color);
    qel::OleColor ForeColor() const { return m_ForeColor; }
    void SetForeColor(qel::OleColor color);
    qel::OleColor ForeOver() const { return m_ForeOver; }
    void SetForeOver(qel::OleColor color);
    qel::OleColor MaskColor() const { return m_MaskColor; }
    void SetMaskColor(qel::OleColor color);
    int ButtonType() const { return m_ButtonType; }
    void SetButtonType(int type);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString &caption);
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    QFont Font() const { return font(); }
    void SetFont(const QFont &newFont);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void SetFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void SetFontUnderline(bool underline);
    int FontSize() const;
    void SetFontSize(int points);
    QString FontName() const { return font().family(); }
    void SetFontName(const QString &name);
    int ColorScheme() const { return m_ColorScheme; }
    void SetColorScheme(int scheme);
    bool ShowFocusRect() const { return m_ShowFocusRect; }
    void SetShowFocusRect(bool show);
    int MousePointer() const { return m_MousePointer; }
    void SetMousePointer(int kind);
    const std::optional<qel::Picture> &MouseIcon() const { return m_MouseIcon; }
    void SetMouseIcon(const std::optional<qel::Picture> &icon);
    bool HandPointer() const { return m_HandPointer; }
    void SetHandPointer(bool hand);
    quintptr hwnd();
    bool SoftBevel() const { return m_SoftBevel; }
    void SetSoftBevel(bool soft);
    const std::optional<qel::Picture> &PictureNormal() const { return m_PictureNormal; }
    void SetPictureNormal(const std::optional<qel::Picture> &picture);
    const std::optional<qel::Picture> &PictureOver() const { return m_PictureOver; }
    void SetPictureOver(const std::optional<qel::Picture> &picture);
    int PicturePosition() const { return m_PicturePosition; }
    void SetPicturePosition(int position);
    bool UseMaskColor() const { return m_UseMaskColor; }
    void SetUseMaskColor(bool use);
    bool UseGreyscale() const { return m_UseGreyscale; }
    void SetUseGreyscale(bool use);
    int SpecialEffect() const { return m_SpecialEffect; }
    void SetSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return m_CheckBoxBehaviour; }
    void SetCheckBoxBehaviour(bool check);
    bool Value() const { return m_Value; }
    void SetValue(bool value);
    static QString Version() { return QStringLiteral("2.0.6"); }

    // What a screen reader learns of the button: its caption, else its tooltip, else the meaning its window gave
    // it; with the check-box behaviour it is a check button.
    qel::AccessibleButton accessibleButton() const override;

    // The access key the caption gives (lower case), empty for none.
    QString AccessKeys() const { return m_accessKey; }

    // What the last pass drew and the state it was drawn in.
    const qel::PixelCanvas &canvas() const { return m_Canvas; }
    int lastState() const { return m_lastState; }
    bool isHot() const { return m_hot; }
    bool hasFocusFlag() const { return m_focus; }
    bool drawingEnabled() const { return m_drawing; }
    int lastButton() const { return m_lastButton; }
    int lastKey() const { return m_lastKey; }
    const qel::vbButtonPalette &palette() const { return m_palette; }
    const qel::CaptionLayout &captionLayout() const { return m_layout; }
    QSize pictureSize() const { return m_pictureSize; }
    QPoint picturePosition() const { return m_picturePosition; }
    QRect focusRect() const { return m_focusRect; }
    QRegion windowRegion() const { return m_region; }
    QTimer *overTimer() const { return OverTimer; }
    // Reports every caption the control draws (tests check captions this way).
    void setTextSink(std::function<void(const qel::TextRun &)> sink) { m_Canvas.setTextSink(std::move(sink)); }

    // The hover timer's tick: finds the pointer gone and lets the button go cold.
    void OverTimer_Timer();

signals:
    // Arguments are references: a handler may change them and the control goes on with the changed values.
    void Click();
    void MouseDown(std::int16_t &Button, std::int16_t &Shift, float &X, float &Y);
    void MouseMove(std::int16_t &Button, std::int16_t &Shift, float &X, float &Y);
    void MouseUp(std::int16_t &Button, std::int16_t &Shift, float &X, float &Y);
    void KeyPress(std::int16_t &KeyAscii);
    void KeyDown(std::int16_t &KeyCode, std::int16_t &Shift);
    void KeyUp(std::int16_t &KeyCode, std::int16_t &Shift);
    void MouseOver();
    void MouseOut();
    // A property changed; the name is its key in the property bag.
    void PropertyChanged(const QString &propertyName);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QSize sizeHint() const override { return {NewWidth, NewHeight}; }

private:
    void notice(const char *key);

    // drawing
    void DrawButton(int state, bool force);
    void SetColors();
    qel::vbButtonPalette paletteFor(qel::OleColor backColor) const;
    void LayoutCaption();
    void MeasurePicture();
    void PlacePicture();
    void CaptureBackground();
    bool IsMouseOver() const;
    void OnResize();
    void redraw() { DrawButton(m_lastState, true); }
    void redrawUp();

    // input: the steps of a press, from the mouse or the access key
    void mouseDownAction(qel::MouseArgs args) override;
    void mouseUpAction(qel::MouseArgs args) override;
    void clickAction() override;
    void secondPressAction(const QMouseEvent &event) override;
    // the click needs the release over the control's shape too
    QRegion clickRegion() const override { return m_region; }
    void setAccessKey();
    void applyPointer();
    void applyFontChange(const QFont &changed);

    qel::ControlSite &m_site;
    QTimer *OverTimer = nullptr;
    qel::PixelCanvas m_Canvas;

    // interaction state
    int m_lastState = 0;
    QString m_lastCaption;
    bool m_hot = false;
    bool m_focus = false;
    bool m_drawing = true;
    int m_lastButton = 0;
    int m_lastKey = 0;
    // on while the background is captured; resizes wait meanwhile
    bool m_capturing = false;
    int m_width = 0;
    int m_height = 0;
    QRect m_focusRect;
    QRegion m_region;
    // what lies under the control, for look 11; none until first captured
    std::optional<QImage> m_background;
    QString m_accessKey;
    int m_shortcutId = 0;

    // palette and layout
    qel::vbButtonPalette m_palette;
    qel::CaptionLayout m_layout;
    QSize m_pictureSize;
    QPoint m_picturePosition;
    int m_textState = 0;

    // properties
    qel::OleColor m_BackColor = 0;
    qel::OleColor m_BackOver = 0;
    qel::OleColor m_ForeColor = 0;
    qel::OleColor m_ForeOver = 0;
    qel::OleColor m_MaskColor = 0;
    int m_ButtonType = 0;
    int m_ColorScheme = 0;
    int m_PicturePosition = 0;
    int m_SpecialEffect = 0;
    QString m_Caption;
    bool m_Enabled = false;
    bool m_SoftBevel = false;
    bool m_ShowFocusRect = false;
    bool m_UseMaskColor = false;
    bool m_UseGreyscale = false;
    bool m_HandPointer = false;
    bool m_CheckBoxBehaviour = false;
    bool m_Value = false;
    std::optional<qel::Picture> m_PictureNormal;
    std::optional<qel::Picture> m_PictureOver;
    int m_MousePointer = 0;
    std::optional<qel::Picture> m_MouseIcon;
    QPoint m_iconHotSpot;
};
