#pragma once

#include "penwhistle/core/MessageBoxes.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;

namespace penwhistle {

// The program's own message box: a message in bold, an explanation, an icon and up to three buttons, laid out
// anew for each message. Its right-click menu copies the box's text or writes it to the session log.
class frmDialog final : public QDialog
{
    Q_OBJECT

public:
    using Logger = std::function<void(const QString &)>;

    frmDialog(const OwnBoxContent &content, Logger logger, QWidget *parent = nullptr);

    // index + 1 of the button pressed; 0 until one is pressed
    int dialogResult() const { return m_result; }
    // The text Copy and Log use: message, info and the three captions left to right.
    QString boxText() const;

    std::array<QPushButton *, 3> cmdButton {};
    QLabel *lblMsg = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *imgIcon = nullptr;
    std::array<QLabel *, 4> imgTemp {};
    QMenu *mnuRightClick = nullptr;
    QAction *mnuRightClickCopy = nullptr;
    QAction *mnuRightClickLog = nullptr;

    void cmdButton_Click(int index);
    void mnuRightClickCopy_Click();
    void mnuRightClickLog_Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void fill(const OwnBoxContent &content);
    void layoutControls();

    Logger m_logger;
    int m_result = 0;
};

// Shows each box as a fresh frmDialog, modal, centred on the active window.
class FrmDialogPresenter final : public IMsgBoxPresenter
{
public:
    explicit FrmDialogPresenter(frmDialog::Logger logger)
        : m_logger(std::move(logger))
    {
    }
    int present(const OwnBoxContent &content) override;

private:
    frmDialog::Logger m_logger;
};

} // namespace penwhistle
