#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// Where a floating format window goes, in twips: its right edge 60 twips inside the frame's right edge, its top
// below the frame's top by the bars, the ruler and a drop.
QPoint floatingFormatPlace(int frameLeft, int frameTop, int frameWidth, int windowWidth, int barsHeight, int drop);

// Moves a floating format window to its place beside the frame: the heights of the frame's tool bar and format
// bar (0 when hidden) and of the active document's ruler count into its top.
void placeFloatingFormatWindow(QWidget *window, FrameServices &frame, int drop);

// An indent as its box shows it: at most two decimals, no trailing zeros ("0", "0.5", "1.25").
QString indentText(double units);

// The line spacing of a paragraph in lines; nothing when its rule measures in twips rather than lines.
std::optional<double> lineSpacingLines(std::uint8_t rule, std::int32_t spacing);

// Paragraph and Character: indents, character offset, space before and after and line spacing of the selection
// in the active document. Every change in a box goes to the document at once; the window shows the selection of
// the active document while it is open, and reads it again each time it is activated. Esc closes it.
class frmFormat final : public QWidget
{
    Q_OBJECT

public:
    frmFormat(modMain &core, FrameServices &frame, QWidget *owner = nullptr);

    // Format > Paragraph: the no-windows notice without a document; otherwise the one window, made on first use,
    // placed beside the frame, brought forward and filled from the selection.
    static frmFormat *showFor(modMain &core, FrameServices &frame);

    // Fills the boxes from the active document's selection; filling shows the document's values and changes
    // nothing in it.
    void Form_Activate();
    // The boxes show this document's selection from now on, as it moves; with none, they show the empty values.
    void follow(DocumentWindow *document);

    // The box indices.
    static constexpr int LeftIndent = 0;
    static constexpr int RightIndent = 1;
    static constexpr int HangingIndent = 2;
    static constexpr int CharOffset = 3;
    static constexpr int SpaceBefore = 4;
    static constexpr int SpaceAfter = 5;

    std::array<QLineEdit *, 6> txtFormat {};
    QComboBox *cboLineSpacing = nullptr;
    std::array<QLabel *, 5> imgFormat {};
    QLabel *imgLineSpacing = nullptr;
    QLabel *imgCharOffset = nullptr;
    QFrame *lnSeparator = nullptr;

    void txtFormat_Change(int Index);
    // Up and Down step the box's number; true when the key was used.
    bool txtFormat_KeyDown(int Index, int KeyCode);
    void cboLineSpacing_Change();
    bool cboLineSpacing_KeyDown(int KeyCode);
    void imgFormat_Click(int Index);
    void imgFormat_DblClick(int Index);
    void imgLineSpacing_Click();
    void imgLineSpacing_DblClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    qel::RichTextBox *activeBox() const;
    void applyBox(int index, double value);
    void SetLineSpacing(std::int32_t value);
    void SetParaSpacing(std::uint32_t mask);
    void FocusAndSelect(QLineEdit *box);
    // The box a picture of the array stands beside.
    QLineEdit *boxOfPicture(int index) const;
    void selectionMoved();

    modMain &m_core;
    FrameServices &m_frame;
    bool m_filling = false;
    bool m_applying = false; // a box's value is going to the document
    QMetaObject::Connection m_following;
};

} // namespace penwhistle
