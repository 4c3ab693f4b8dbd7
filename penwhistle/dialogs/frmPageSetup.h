#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPageSize;
class QPrinter;
class QPushButton;

namespace qel {
class PrinterService;
}

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// The paper list of the dialog in list order: the paper code and its text.
struct PaperItem
{
    int code = 0;
    QString text;
};
const std::vector<PaperItem> &paperItems();

// How much a margin changes when its spinner is dragged dyTwips down (negative: up): a tenth for every started
// ten twips upward, less a tenth for every whole ten twips downward.
double spinnerStep(double dyTwips);

// Margins a and b (display units) that fit a page dimension less half an inch: when they do not, a gives way;
// when b alone is too wide, a becomes 0 and b takes the whole room.
struct MarginPair
{
    double a = 0;
    double b = 0;

    bool operator==(const MarginPair &) const = default;
};
MarginPair clampMargins(double a, double b, int dimensionTwips, int unitTwips);

// Whether a printer takes a paper.
using PaperCheck = std::function<bool(const QPrinter &, const QPageSize &)>;

// Page Setup: the printer's paper and the orientation, and the active document's four margins in the display
// unit. A paper chosen applies to the printer at once; OK applies the orientation and the margins.
class frmPageSetup final : public QDialog
{
    Q_OBJECT

public:
    // A dialog over the frame, which reports its errors.
    frmPageSetup(modMain &core, FrameServices &frame, DocumentWindow &document, PaperCheck accepts = {});

    // File > Page Setup: the dialog, modal over the frame; nothing without a document (the item is disabled then).
    static frmPageSetup *showFor(modMain &core, FrameServices &frame);

    int orientation() const { return iOrientation; }
    int paperWidth() const { return lngPaperWidth; }
    int paperHeight() const { return lngPaperHeight; }
    // The picture that imgOrientation(index) shows (2 to 5), for index 0 and 1.
    int orientationPicture(int index) const { return m_shownPicture[index == 0 ? 0 : 1]; }

    std::array<QLabel *, 8> lblLeft {};
    QLabel *lblRight = nullptr;
    QComboBox *cboPaper = nullptr;
    std::array<QLabel *, 6> imgOrientation {};
    QLabel *lblUnits = nullptr;
    std::array<QLineEdit *, 4> txtMargins {};
    std::array<QLabel *, 4> imgSpinner {};
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdApply = nullptr;

    void cboPaper_Click();
    void imgOrientation_Click(int Index);
    void imgSpinner_MouseDown(int Index, double y);
    void imgSpinner_MouseMove(int Index, double y);
    void imgSpinner_MouseUp();
    void imgSpinner_DblClick(int Index);
    void txtMargins_Change(int Index);
    // Alt+drag of a margin box dropped on another one.
    void txtMargins_DragDrop(int target, int source);
    void cmdApply_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void ReselectPaper();
    // The spinner's pair: the box it changes and the other box of its dimension.
    void ClampMargins(int changed, int other);
    void clampPairOf(int Index);
    int unitTwips() const;
    // the page's width and height in twips as it will print in the chosen orientation
    QSize chosenPage() const;
    bool selectPaperCode(int code);
    void setMargin(int Index, double value);

    modMain &m_core;
    FrameServices &m_frame;
    QPointer<DocumentWindow> m_document;
    qel::PrinterService *m_printer = nullptr;
    PaperCheck m_accepts;

    std::int32_t lngPaperWidth = 0;
    std::int32_t lngPaperHeight = 0;
    bool bProbingPapers = false;
    std::int16_t iOrientation = 0;
    std::uint8_t btDragSpinner = 0;
    double sngDragY = 0;
    int m_dragBox = -1;
    bool m_changing = false;
    std::array<int, 2> m_shownPicture {3, 5};
};

} // namespace penwhistle
