#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace penwhistle {

class FrameServices;
class modMain;

// What an icon set's ".iconsd" file says: its name, description and picture extension as the format box shows
// it (upper case).
struct IconSetDescription
{
    QString name;
    QString description;
    QString extension;

    bool operator==(const IconSetDescription &) const = default;
};

// Reads the text of a description file: line 1 the name, line 2 the description, line 3 the picture format
// (its first three characters: "0" bmp, "1" and "2" gif, anything else the extension itself). Missing or empty
// lines give "Unknown Iconset", "Description unavailable" and "GIF".
IconSetDescription parseIconSetDescription(const QString &text);

// The icon-set folders a program folder offers: its sub-folders (hidden ones left out), by name.
QStringList iconSetFolders(const QString &programFolder);

// The frame's DoToolbars: loads the icon set that the preferences name into both bars.
using DoToolbarsCall = std::function<void(bool bSendMessage)>;

// Preferences: the user-settable preference keys as check boxes and combo boxes, the display unit and the icon
// set. Every value reaches the store when the window closes, whichever way it closes.
class frmPrefs final : public QDialog
{
    Q_OBJECT

public:
    enum class Show { Modal, Modeless };

    frmPrefs(modMain &core, FrameServices &frame, DoToolbarsCall doToolbars, QWidget *owner = nullptr);

    // Edit > Preferences (modal over the frame) and the start-up option "Show &Prefs" (modeless).
    static frmPrefs *showFor(modMain &core, FrameServices &frame, DoToolbarsCall doToolbars, Show show = Show::Modal);

    std::array<QLabel *, 4> lblGroup {}; // General, Editing, Files, Icons
    std::array<QFrame *, 3> lnLine {};
    QCheckBox *chkSaveWorkspace = nullptr;
    QCheckBox *chkUseDefaultVerbMenu = nullptr;
    QCheckBox *chkNetworkPrinters = nullptr;
    QCheckBox *chkRiched20 = nullptr;
    QLabel *lblUnits = nullptr;
    QComboBox *cboUnits = nullptr;
    QCheckBox *chkSymbolMatic = nullptr;
    QCheckBox *chkRplcStrghtQts = nullptr;
    QCheckBox *chkFindStatus = nullptr;
    QCheckBox *chkGetFonts = nullptr;
    QCheckBox *chkURLDetect = nullptr;
    QCheckBox *chkLigatures = nullptr;
    QCheckBox *chkRecentFiles = nullptr;
    QCheckBox *chkWarn = nullptr;
    QLabel *lblIconDir = nullptr;
    QComboBox *cboIconDir = nullptr;
    QLabel *lblFormat = nullptr;
    QComboBox *cboIconExt = nullptr;
    QLabel *lblIconset = nullptr;
    QLabel *lblIconDesc = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdDone = nullptr;

    void cboIconDir_Click();
    void cboUnits_Click();
    void cmdReset_Click();
    void cmdDone_Click();

    // Every way of closing ends here: the values are written once, then the window goes.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void Form_Unload();
    // Writes a free-text value; a value the store cannot hold is reported and the stored one kept.
    bool storeText(const QString &key, const QString &value, const QString &what);
    void showDefaultIconSet();

    modMain &m_core;
    FrameServices &m_frame;
    DoToolbarsCall m_doToolbars;
    bool m_unloaded = false;
};

} // namespace penwhistle
