#pragma once

#include <QString>

#include <array>

namespace qel {
class ProcessStarter;
}

namespace translator {

// The programs of the suite that the main window starts, each by its program file under the program folder.
struct LaunchTarget
{
    const char *control;
    const char *path;
};

inline constexpr std::array<LaunchTarget, 9> LaunchTargets {{
    {"qelButton30", "/simpleQEL/Japanese - not ADO/Diveviveve.qelapp"},
    {"qelButton31", "/simpleQEL/Chinese - not ADO/Diveviveve.qelapp"},
    {"qelButton32", "/simpleQEL/Germany/Diveviveve.qelapp"},
    {"qelButton33", "/simpleQEL/Spanish/Diveviveve.qelapp"},
    {"qelButton34", "/simpleQEL/French/Diveviveve.qelapp"},
    {"qelButton35", "/simpleQEL/Arabic - not ADO/Diveviveve.qelapp"},
    {"qelButton36", "/simpleQEL/Latin/Diveviveve.qelapp"},
    {"qelButton6", "/app/mp3_to_WAV/mp3WAV.qelapp"},
    {"qelButton9", "/app/Virezaderir/penwhistle.qelapp"},
}};

// The simple-mode translator, started by "Yes" of frmConfirm2.
inline constexpr auto SimpleModeProgram = "/translator-simple.qelapp";

// Starts the program at the program folder followed by relPath, with no arguments, in its own folder, and
// without waiting for it, asking for a minimized first window. A program that is missing or cannot start is
// ignored.
void StartProgram(qel::ProcessStarter *starter, const QString &relPath);

} // namespace translator
