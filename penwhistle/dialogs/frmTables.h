#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// The RTF code of an empty table: one "\cellx" right edge per column from the column widths (hundredths of an
// inch; a width of 0 after the first column takes the first column's width), one "\cell" per column in the first
// row and one "\row" per row. One column writes no edge, so the box gives it its own width.
QString tableCode(std::vector<int> widths, int rows);

// Why a table of these widths and rows cannot be made, or nothing when it can: every row count below 1, and with
// two or more columns every column narrower than a hundredth of an inch, are refused.
std::optional<QString> tableRefusal(const std::vector<int> &widths, int rows);

// Insert Table: the number of columns, each column's width in inches and the number of rows of an empty table
// inserted at the caret of the active document.
class frmTables final : public QDialog
{
    Q_OBJECT

public:
    frmTables(modMain &core, FrameServices &frame, DocumentWindow &document, QWidget *owner = nullptr);

    // Table > Insert: the no-windows notice without a document, else the dialog, modal over the frame.
    static frmTables *showFor(modMain &core, FrameServices &frame);

    // The width of each column as cboCell holds them, in hundredths of an inch.
    std::vector<int> widths() const;

    QLabel *lblColumns = nullptr;
    QLineEdit *txtColumns = nullptr;
    QLabel *lblSelCell = nullptr;
    QComboBox *cboCell = nullptr;
    QLabel *lblWidth = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLabel *lblRows = nullptr;
    QLineEdit *txtRows = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void txtColumns_Change();
    void cboCell_Click();
    void txtWidth_Change();
    void txtRows_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void fillColumns(int count);
    // Rewrites a box's text with the caret at its end, without running its change rule again.
    void rewrite(QLineEdit *box, const QString &text);

    modMain &m_core;
    FrameServices &m_frame;
    QPointer<DocumentWindow> m_document;
    bool m_rewriting = false;
};

} // namespace penwhistle
