#pragma once

#include "controls/common/ClickableButton.h"
#include "platform/core/Colors.h"
#include "platform/draw/Picture.h"
#include "platform/draw/PixelCanvas.h"
#include "platform/hook/WindowSubclass.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qel {
class LinkOpener;
class PropertyBag;
class TipWindow;
class qelButtonAboutPopup;
struct ButtonFace;
}

// The suite's themed push button. Windows act on its Click event and set Enabled and Caption; its
// settings are read from and written to a property bag as a stored form holds them.
class qelButton : public qel::ClickableButton
{
    Q_OBJECT

public:
    enum State { StateNormal = 1, StateHot = 2, StatePressed = 3, StateDisabled = 4 };

    explicit qelButton(QWidget *parent = nullptr);
    ~qelButton() override;

    // The callback of the control's own window hook: mouse moves, mouse leaves, theme and system-colour
    // changes arrive here after the window's own handling.
    void WindowHook_Proc(bool bBefore, bool &bHandled, std::intptr_t &lReturn, qel::WindowHandle &lng_hWnd,
        std::uint32_t &uMsg, std::intptr_t &wParam, std::intptr_t &lParam);

    // Lifecycle: a control placed new, or read from and written to its stored form.
    void InitProperties();
    void ReadProperties(const qel::PropertyBag &bag);
    void WriteProperties(qel::PropertyBag &bag) const;

    void About();
    // Opens a web or mail link with the desktop, or with the opener set; above 32 when it was handed over.
    int OpenLink(const QString &sLink);
    void setLinkOpener(qel::LinkOpener &opener) { m_links = &opener; }
    // Draws the whole face at once into the control's canvas (settling m_State on the way) and schedules
    // the copy to the screen.
    void Refresh();
    static QString Version() { return QStringLiteral("3.0"); }

    int Style() const { return m_Style; }
    void SetStyle(int style);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString &caption);
    const std::optional<qel::Picture> &Icon() const { return m_Icon; }
    void SetIcon(const std::optional<qel::Picture> &icon);
    int IconAlign() const { return m_IconAlign; }
    void SetIconAlign(int align);
    int IconSize() const { return m_IconSize; }
    void SetIconSize(int size);
    int CaptionAlign() const { return m_CaptionAlign; }
    void SetCaptionAlign(int align);
    int NonThemeStyle() const { return m_NonThemeStyle; }
    void SetNonThemeStyle(int style);
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool ShowFocus() const { return m_ShowFocus; }
    void SetShowFocus(bool show);
    bool UseCustomColors() const { return m_UseCustomColors; }
    void SetUseCustomColors(bool use);
    qel::OleColor BackColor() const { return m_BackColor; }
    void SetBackColor(qel::OleColor color);
    qel::OleColor HighlightColor() const { return m_HighlightColor; }
    void SetHighlightColor(qel::OleColor color);
    qel::OleColor FontColor() const { return m_FontColor; }
    void SetFontColor(qel::OleColor color);
    qel::OleColor FontHighlightColor() const { return m_FontHighlightColor; }
    void SetFontHighlightColor(qel::OleColor color);
    QString ToolTip() const { return m_ToolTip; }
    void SetToolTip(const QString &text);
    QString ToolTipTitle() const { return m_ToolTipTitle; }
    void SetToolTipTitle(const QString &title);
    int ToolTipIcon() const { return m_ToolTipIcon; }
    void SetToolTipIcon(int icon);
    int ToolTipType() const { return m_ToolTipType; }
    void SetToolTipType(int type);
    qel::OleColor ToolTipBackColor() const { return m_ToolTipBackColor; }
    void SetToolTipBackColor(qel::OleColor color);
    qel::OleColor ToolTipForeColor() const { return m_ToolTipForeColor; }
    void SetToolTipForeColor(qel::OleColor color);
    QFont Font() const { return font(); }
    void SetFont(const QFont &font);
    int ButtonType() const { return m_ButtonType; }
    void SetButtonType(int type);
    bool Value() const { return m_Value; }
    void SetValue(bool value);

    // The container's side of the control: its name and the tooltip text it keeps for the control.
    QString ExtenderName() const { return objectName(); }
    QString ExtenderToolTipText() const { return toolTip(); }
    void SetExtenderToolTipText(const QString &text) { setToolTip(text); }

    // What a screen reader learns of the button: its caption, else its tooltip, else the meaning of its picture
    // (the accessible name its window gave it); a toggle is a check button.
    qel::AccessibleButton accessibleButton() const override;

    // Run time (true) or design time (false); the suite's windows run at run time.
    static void SetUserMode(bool userMode);
    static bool UserMode();

    int state() const { return m_State; }
    bool hasFocusFlag() const { return m_HasFocus; }
    bool inControl() const { return m_InControl; }
    int lastButton() const { return m_LastButton; }
    // What Refresh drew, the rectangles and caption format of the last resize, and the window region.
    const qel::PixelCanvas &canvas() const { return m_Canvas; }
    QRect frameRect() const { return m_FrameRect; }
    QRect captionRect() const { return m_CaptionRect; }
    unsigned textFormat() const { return m_TextFormat; }
    QRegion windowRegion() const { return m_Region; }
    qel::TipWindow *tipWindow() const;
    // Reports every caption the control draws (tests compare captions this way).
    void setTextSink(std::function<void(const qel::TextRun &)> sink) { m_Canvas.setTextSink(std::move(sink)); }

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void PropertyChanged(const QString &propertyName);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // 300 twips at 15 twips per pixel: the smallest side the button takes
    static constexpr int MinimumSizePixels = 20;
    static constexpr int ButtonTypeToggle = 1;

    struct HookRecord
    {
        QPointer<QWidget> window;
        qel::WindowSubclass *hook = nullptr;
    };

    void propertyChanged(const char *name);

    // drawing frame
    void OnResize();
    void ApplyRegion();
    bool DrawThemePart(const QString &themeClass, int part, int themeState);
    void drawLook(int style, int &iconMargin, int &lookStyle);
    void drawInlineLook(int style);
    void PaintCaption();
    void paintIcon(int lookStyle, int iconMargin);
    qel::ButtonFace faceInputs() const;
    qel::OleColor custom(qel::OleColor colour) const;

    // input: the steps of a press, from the mouse or the space bar
    void mouseDownAction(qel::MouseArgs args) override;
    void mouseUpAction(qel::MouseArgs args) override;
    void keyboardUpAction(); // Space released, or the focus gone while it was held
    // the caption's access key (Alt and the letter after its "&") presses the button, as it presses a button
    void takeAccessKey();
    void accessKeyPress(bool ambiguous);
    void clickAction() override;
    void secondPressAction(const QMouseEvent &event) override;
    // hit-testing follows the window region, once the first resize has made one
    QRegion clickRegion() const override { return m_Region; }

    // hover tracking, window hook and tooltip
    void setUpHook();
    static bool IsFunctionExported(const QString &function, const QString &library);
    void TrackMouseLeave(qel::WindowHandle window);
    int HookWindow(QWidget *window);
    void HookMessage(QWidget *window, std::int32_t message, int when);
    void UnhookWindow(QWidget *window);
    void UnhookAll();
    void CreateToolTip();

    // visual state read by every painter: 1 normal, 2 hot, 3 pressed, 4 disabled
    int m_State = StateNormal;
    bool m_keyHeld = false; // Space went down on the button and has not come up
    int m_accessKey = 0; // the window's shortcut id of the caption's access key; 0 for none
    bool m_HasFocus = false;
    bool m_InControl = false;
    int m_LastButton = 0;
    QRect m_FrameRect;
    QRect m_CaptionRect;
    // the caption format before the first resize
    unsigned m_TextFormat = qel::DT::WORDBREAK | qel::DT::CENTER;
    QRegion m_Region;
    qel::PixelCanvas m_Canvas;
    QPointer<qel::TipWindow> m_TipWindow;
    QPointer<qel::qelButtonAboutPopup> m_About;
    qel::LinkOpener *m_links = nullptr;
    bool m_TrackLeave = false;
    bool m_TrackInUser32 = false;
    // a leave is reported once per tracking request, as the system does
    bool m_leaveRequested = false;
    std::vector<HookRecord> m_hooks;

    int m_Style = 0;
    QString m_Caption;
    std::optional<qel::Picture> m_Icon;
    int m_IconAlign = 0;
    int m_IconSize = 16;
    int m_CaptionAlign = 0;
    int m_NonThemeStyle = 0;
    bool m_Enabled = true;
    bool m_ShowFocus = false;
    bool m_UseCustomColors = false;
    qel::OleColor m_BackColor = 0;
    qel::OleColor m_HighlightColor = 0;
    qel::OleColor m_FontColor = 0;
    qel::OleColor m_FontHighlightColor = 0;
    QString m_ToolTip;
    QString m_ToolTipTitle;
    int m_ToolTipIcon = 0;
    int m_ToolTipType = 0;
    qel::OleColor m_ToolTipBackColor = 0;
    qel::OleColor m_ToolTipForeColor = 0;
    int m_ButtonType = 0;
    bool m_Value = false;
};
