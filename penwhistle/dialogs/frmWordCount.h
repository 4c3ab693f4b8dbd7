#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class FrameServices;
class modMain;

// The floating Document Info window: words, pages, lines, paragraphs and characters (with and without blanks) of
// the active document or its selection. The figures are worked out one by one on the event loop, so the window
// shows "Counting..." meanwhile and holding Esc between two figures stops the count.
class frmWordCount final : public QWidget
{
    Q_OBJECT

public:
    frmWordCount(modMain &core, FrameServices &frame, QWidget *owner = nullptr);

    // Tools > Document Info: the no-windows notice without a document; an open window only comes to the front;
    // a new one shows itself, centred on the frame, and counts the selection, or the document when nothing is
    // selected.
    static frmWordCount *showFor(modMain &core, FrameServices &frame);

    // Chooses the range as the window's load does and starts counting.
    void Form_Load();
    // A range was chosen: count it.
    void cboRange_Click();
    // True while figures are still to be worked out.
    bool counting() const { return m_next < m_steps.size(); }

    QLabel *Label2 = nullptr;
    QComboBox *cboRange = nullptr;
    std::array<QLabel *, 8> lblLeft {}; // element 4 does not exist
    QLabel *lblWords = nullptr;
    QLabel *lblPages = nullptr;
    QLabel *lblLines = nullptr;
    QLabel *lblParagraphs = nullptr;
    std::array<QLabel *, 2> lblCharacters {};

private:
    // One figure: its label and how it is worked out; nothing when it cannot be.
    // A figure's text, or nothing when it cannot be counted.
    using FigureValue = std::function<std::optional<QString>()>;
    struct Figure
    {
        QLabel *label = nullptr;
        bool stopsOnEscape = false;
        FigureValue value;
    };
    // The figure of a count over the active document's text box.
    FigureValue counted(std::function<int(qel::RichTextBox &)> count);

    void createControls();
    void startCount(std::vector<Figure> figures);
    std::vector<Figure> documentFigures();
    std::vector<Figure> selectionFigures();
    void scheduleNext();
    void runNext(unsigned run);
    void finishCount();

    modMain &m_core;
    FrameServices &m_frame;
    QPointer<qel::RichTextBox> m_box;
    std::vector<Figure> m_steps;
    std::size_t m_next = 0;
    unsigned m_run = 0;
    int m_characters = 0; // shared by the figures of one count
};

} // namespace penwhistle
