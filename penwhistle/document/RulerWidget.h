#pragma once

#include "penwhistle/document/RulerModel.h"

#include <QWidget>
#include <array>
#include <vector>

class QLabel;

namespace qel {
class RichTextBox;
}

namespace penwhistle {

// What the ruler needs of its document window.
class RulerHost
{
public:
    virtual ~RulerHost() = default;
    virtual qel::RichTextBox &rulerTextBox() = 0;
    // Where the right indent is measured from, in twips from the ruler's left edge.
    virtual int rightIndentBasis() const = 0;
    virtual int rulerScaleMode() const = 0;
    virtual int screenWidthTwips() const = 0;
    // bOnce: the unit numbers have been made
    virtual bool &rulerNumbersMade() = 0;
    // the pointer moved over the ruler: the frame hides its hover frames
    virtual void rulerPointerMoved() = 0;
};

// The ruler `pctRuler`: the grey scale with its unit numbers, a marker per tab stop of the selection and the
// three indent markers. Clicking adds a tab stop, dragging a tab marker moves it (or takes it off below the
// ruler), dragging an indent marker changes the selected paragraphs' indents.
class RulerWidget final : public QWidget
{
    Q_OBJECT

public:
    RulerWidget(RulerHost &host, QWidget *parent);

    std::vector<QLabel *> lblNumber; // 0 is the hidden template
    std::vector<QLabel *> imgTab; // 0 is the hidden template; i stands for tab stop i - 1
    std::array<QLabel *, 3> imgLRindent {};

    bool bTabDrag = false;
    bool bTabRemove = false;

    // The Paint event, also called by name after a change of unit: makes the numbers when bOnce is False.
    void pctRuler_Paint();
    // Places the indent markers for the selection's paragraph settings (the selection feedback).
    void placeIndentMarkers(const IndentValues &values);
    // Rebuilds the tab markers from the selection's tab stops.
    void RefreshTabMarkers();
    // Shows the indents and tab stops of the selected paragraphs.
    void followSelection();
    // From here on the markers follow the text box on their own: when its size changes (the right indent counts
    // from its width) and when its paragraphs change by any command.
    void followTextBox();

    const IndentMarkers &indentMarkers() const { return m_markers; }
    int lHangingGap() const { return m_markers.lHangingGap; }
    // The selection's tab stops as the markers show them.
    const std::vector<int> &tabStops() const { return m_tabs; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeNumbers();
    int innerWidthTwips() const;
    void showIndentMarkers();
    void writeTabStops(const std::vector<int> &stops);
    std::vector<int> selectionTabStops() const;
    void followSelectionLater();
    void imgTab_MouseDown(int index);
    void imgTab_MouseMove(int index, double x, double y);
    void imgTab_MouseUp(int index);
    void imgLRindent_MouseDown(int index, double x);
    void imgLRindent_MouseMove(int index, double x);
    void imgLRindent_MouseUp(int index);

    RulerHost &m_host;
    IndentMarkers m_markers;
    std::vector<int> m_tabs;
    std::vector<double> m_tabLeft; // twips, per marker index
    std::optional<double> m_grab; // where an indent marker was taken, relative to it
    bool m_moved = false;
    int m_dragTab = 0; // the tab marker being dragged
    bool m_followPending = false;
    bool m_following = false; // followTextBox has run
};

} // namespace penwhistle
