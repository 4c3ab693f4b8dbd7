#pragma once

#include "penwhistle/core/Version.h"

#include <QDialog>

class QLabel;

namespace penwhistle {

class FrameServices;
struct GlobalSettings;
class modMain;

// The About box: pictures, the version, the copyright and a status line with three start-up settings.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(modMain &core, QWidget *owner = nullptr);

    // Help > About: the status label says "Ready", then the box shows, modal and centred on the frame.
    static frmAbout *showFor(modMain &core, FrameServices &frame);

    // "Version 3.0.47"
    static QString versionText(modMain &core, const ProgramVersion &version);
    // "Status: Rich Edit 1.0 compatibility mode, logging enabled" and so on.
    static QString statusText(const GlobalSettings &settings);

    QLabel *imgLogo = nullptr;
    QLabel *imgPW2 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblWebsite = nullptr;
    QLabel *imgVornaLogo = nullptr;

private:
    void createControls();
    void Form_Load();

    modMain &m_core;
};

} // namespace penwhistle
