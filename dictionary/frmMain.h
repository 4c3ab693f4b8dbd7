#pragma once

#include "dictionary/Services.h"
#include "platform/ui/WindowDrag.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class qelButton;

namespace diveviveve {

class WordStore;
class frmAbout;

// Diveviveve's one working window: the word list with its live search on the left, the chosen entry with
// New, Save, Update, Delete and Copy on the right. After every change the whole list is read again.
class frmMain final : public QMainWindow
{
    Q_OBJECT

public:
    frmMain(Services &services, QString databasePath, QWidget *parent = nullptr);
    ~frmMain() override;

    // Opens the word list and lists every entry. False (after an error box naming the file) when the database
    // cannot be opened; the window must then not be shown.
    [[nodiscard]] bool Form_Load();

    frmAbout *aboutWindow() const { return m_about.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void placeControls();
    void readButtonProperties();
    void connectHandlers();

    [[nodiscard]] bool OpenDatabase();
    void FillList(const QString &filter);

    void txtSearch_Change();
    void vbButton1_Click();
    void lstView_ItemClick(QTreeWidgetItem *item);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void vbButton2_Click();
    void vbButton3_Click();
    void vbButton4_Click();
    void mnuExit_Click();
    void mnuAbout_Click();

    void showDeleteQuestion(bool show);
    // The prompt New wrote into the box, or empty for another box.
    QString promptOf(const QPlainTextEdit *box) const;
    // The box's text; empty while it still holds its prompt.
    QString typedText(const QPlainTextEdit *box) const;
    void clearEntry();
    // Whether both boxes hold text; otherwise the alert asks for the empty one.
    bool entryIsComplete();
    // The key of the entry shown in the boxes, or none.
    std::optional<qint64> chosenKey() const;
    void alert(const QString &prompt);
    void reportFailure(const QString &action, const QString &description);

    Services &m_services;
    const QString m_databasePath;
    std::unique_ptr<WordStore> m_store;
    std::unique_ptr<frmAbout> m_about;
    qel::BorderlessDrag m_drag {this, nullptr};

    QFrame *Frame2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtSearch = nullptr;
    qelButton *vbButton1 = nullptr;
    QTreeWidget *lstView = nullptr;
    QFrame *Frame1 = nullptr;
    qelButton *cmdNew = nullptr;
    qelButton *cmdSave = nullptr;
    qelButton *cmdUpdate = nullptr;
    qelButton *cmdDelete = nullptr;
    QLabel *Image11 = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *txtWord = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtMeaning = nullptr;
    QLabel *Label1 = nullptr;
    qelButton *vbButton2 = nullptr;
    qelButton *vbButton3 = nullptr;
    qelButton *vbButton4 = nullptr;
    QLineEdit *gintIdItem = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuAbout = nullptr;
};

} // namespace diveviveve
