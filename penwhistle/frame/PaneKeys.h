#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace penwhistle {

class ButtonBar;

// One place of a bar that the keyboard stops at: a control, or one button that a bar draws.
struct PaneStop
{
    QWidget *widget = nullptr;
    int button = -1; // the drawn button of a ButtonBar, -1 for a control of its own
    // what Space and Enter do, Shift held or not; by default the control's accessible press
    std::function<void(bool shift)> press;
};

// The frame's pane keys, as on the desktop: F6 and Shift+F6 move the focus from the document to each bar shown
// and on round to the document. In a bar, Left and Right (Tab and Shift+Tab too) go from one control to the next,
// round at the ends, Home and End to the first and last, Space and Enter press, Up and Down step a spinner, and Esc
// returns to the document; inside a text box, its own keys stay its own. These keys hold however the focus came
// into the bar (F6, a click, a command). Tab in the document stays the document's (it types a tab) and Ctrl+F6 the
// next window's. The control under the keyboard shows a focus frame.
class PaneKeys final : public QObject
{
    Q_OBJECT

public:
    // frame: the window whose F6 keys these are; document: the editor the focus goes back to (nullptr when no
    // document is open)
    PaneKeys(QWidget *frame, std::function<QWidget *()> document);

    // A bar, after the document and the bars added before it; stops gives its stops in order, as they are now.
    void addPane(QWidget *bar, std::function<std::vector<PaneStop>()> stops);

    // F6 (step 1) and Shift+F6 (step -1).
    void movePane(int step);
    void focusDocument();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pane
    {
        QWidget *bar;
        std::function<std::vector<PaneStop>()> stops;
        int last = 0; // the stop the keyboard left the bar at
    };

    // The pane's stops that are shown and enabled.
    std::vector<PaneStop> shownStops(const Pane &pane) const;
    // The pane that holds the focus now: 0 the document, i + 1 the bar m_panes[i].
    int currentPane() const;
    bool paneShown(int pane) const;
    void enterPane(int pane);
    void focusStop(Pane &pane, const std::vector<PaneStop> &stops, int index);
    int stopIndex(const std::vector<PaneStop> &stops, const QWidget *focus) const;
    bool handleKey(Pane &pane, QWidget *focus, int key, Qt::KeyboardModifiers modifiers);
    void markFocus(QWidget *focus);

    QWidget *m_frame;
    std::function<QWidget *()> m_activeDocument;
    std::vector<Pane> m_panes;
    QPointer<QWidget> m_marked; // the control whose focus the keys draw
};

// The keyboard's focus drawn round a control that shows none of its own: a frame two pixels wide, just inside the
// rectangle, in the text colour.
void drawKeyFocus(QPainter &painter, const QRect &around, const QPalette &palette);

// Controls of their own as stops, in the order given.
std::vector<PaneStop> controlStops(const std::vector<QWidget *> &controls);

// The drawn buttons of a bar as stops, separators left out.
std::vector<PaneStop> buttonStops(ButtonBar &bar);

} // namespace penwhistle
