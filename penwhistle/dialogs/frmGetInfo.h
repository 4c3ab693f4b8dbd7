#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel {
class ClickLabel;
class LinkOpener;
} // namespace qel

namespace penwhistle {

class FrameServices;
class modMain;

// The floating file information window: the file of the active document (or one the user picks) with its
// kind, size, folder, times and attributes; renames, copies, moves and deletes it, opens its folder and opens
// it as a new document. It stays loaded while hidden by Edit; closing it discards it.
class frmGetInfo final : public QWidget
{
    Q_OBJECT

public:
    // Opens a file as a new document window (the frame's openInNewWindow unless a test says otherwise).
    using EditDocument = std::function<void(const QString &path)>;

    // Fills the window from the frame's active document. The folder opener must outlive the window.
    frmGetInfo(modMain &core, FrameServices &frame, qel::LinkOpener &folders, EditDocument editDocument,
        QWidget *owner = nullptr);

    // File > Get Info: shows the window that is still loaded, unchanged, or makes one from the active document
    // at its place on the screen.
    static frmGetInfo *showFor(modMain &core, FrameServices &frame, qel::LinkOpener &folders);
    static frmGetInfo *showFor(
        modMain &core, FrameServices &frame, qel::LinkOpener &folders, EditDocument editDocument);

    // The file shown; empty when none.
    const QString &filePath() const { return strFilePath; }
    // The path the name box keeps while a file is shown; empty when there is none.
    const QString &nameTag() const { return m_nameTag; }
    // The name box shows its border while the user edits the name.
    bool editingName() const;

    QLabel *imgFile = nullptr;
    QLabel *lblFormat = nullptr;
    QLineEdit *txtFileName = nullptr;
    QLabel *lblModified2 = nullptr;
    qel::ClickLabel *lblKind = nullptr;
    qel::ClickLabel *lblKind1 = nullptr;
    qel::ClickLabel *lblFileSize = nullptr;
    qel::ClickLabel *lblSize = nullptr;
    QLabel *lblWhere = nullptr;
    qel::ClickLabel *lblLocation = nullptr;
    QLabel *lblCreatedCaption = nullptr;
    QLabel *lblCreated = nullptr;
    qel::ClickLabel *lblModCreate = nullptr;
    qel::ClickLabel *lblModified = nullptr;
    QCheckBox *chkReadOnly = nullptr;
    QCheckBox *chkHidden = nullptr;
    QCheckBox *chkTemporary = nullptr;
    QCheckBox *chkArchive = nullptr;
    QCheckBox *chkSystem = nullptr;
    QPushButton *cmdMove = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdOpenForEditing = nullptr;
    QPushButton *cmdOK = nullptr;

    void txtFileName_GotFocus();
    void txtFileName_LostFocus();
    void txtFileName_Click();
    void txtFileName_DblClick();
    void txtFileName_Change();
    // Enter (13) renames the file in editing mode; every other key is left to the box.
    void txtFileName_KeyPress(int &KeyAscii);
    void lblLocation_Click();
    void ApplyAttributes();
    void cmdLoad_Click();
    void cmdCopy_Click();
    void cmdMove_Click();
    void cmdDelete_Click();
    void cmdOpenForEditing_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createControls();
    void placeControls();
    void connectHandlers();
    void Form_Load();

    bool FillFileInfo(bool bSkipDetails);
    void GetFileKind(const QString &name);
    void ShowAttributes();
    void ClearAttributes();
    void EnableFileButtons(bool bEnabled);
    QString GetCreatedText() const;
    void enterEditingMode();
    void showName(const QString &name);
    void restoreName();
    void showNoFile();
    QString chooseFile(bool open, const QString &title);

    modMain &m_core;
    FrameServices &m_frame;
    qel::LinkOpener &m_folders;
    EditDocument m_editDocument;
    QString strFilePath;
    QString m_nameTag;
    QString m_shownName; // what the name box shows outside editing mode
    QString m_folder; // the location label's tag
};

} // namespace penwhistle
