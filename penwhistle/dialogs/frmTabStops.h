#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace penwhistle {

class FrameServices;
class modMain;

// The tab stops a list of entries (inches) stands for, in twips: ascending, each position once, positions at 0
// left out, as the rich text box keeps them.
std::vector<int> tabStopTwips(const QStringList &entries);

// True when the position text reads as a whole 16-bit number once rounded (-32768 to 32767).
bool isTabPositionText(const QString &text);

// Tab Stops: the stops of the selected paragraphs in inches; the user adds, removes or clears entries and OK
// writes the list to the selection. A floating window that reads the selection each time it is activated, as
// long as the user has no changes pending in it.
class frmTabStops final : public QDialog
{
    Q_OBJECT

public:
    frmTabStops(modMain &core, FrameServices &frame, QWidget *owner = nullptr);

    // Format > Tab Stops: the no-windows notice without a document; otherwise the one window, made on first use,
    // placed beside the frame below the Paragraph window, brought forward and filled from the selection.
    static frmTabStops *showFor(modMain &core, FrameServices &frame);

    // Lists the selection's stops; passes when the user has added, removed or cleared entries not yet written.
    void Form_Activate();
    // True while the list holds changes that OK has not written.
    bool pendingChanges() const { return m_pending; }

    QLineEdit *txtSet = nullptr;
    QLabel *lblInches = nullptr;
    QPushButton *cmdSet = nullptr;
    QListWidget *lstList = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdOK = nullptr;

    void txtSet_Change();
    void cmdSet_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdOK_Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    QStringList entries() const;
    void refuse(const QString &message, const QString &info);
    void selectPosition();

    modMain &m_core;
    FrameServices &m_frame;
    bool m_pending = false;
};

} // namespace penwhistle
