#pragma once

#include <QString>

#include <array>

namespace qel {
class MessageBoxService;
class ProcessStarter;
} // namespace qel

namespace translator {

// A program of the suite that the main window starts, by its program file under the program folder, and the name
// the user knows it by.
struct LaunchTarget
{
    const char *control;
    const char *path;
    const char *program;
};

inline constexpr std::array<LaunchTarget, 9> LaunchTargets {{
    {"qelButton30", "/simpleQEL/Japanese - not ADO/Diveviveve.qelapp", "Diveviveve Japanese"},
    {"qelButton31", "/simpleQEL/Chinese - not ADO/Diveviveve.qelapp", "Diveviveve Chinese"},
    {"qelButton32", "/simpleQEL/Germany/Diveviveve.qelapp", "Diveviveve German"},
    {"qelButton33", "/simpleQEL/Spanish/Diveviveve.qelapp", "Diveviveve Spanish"},
    {"qelButton34", "/simpleQEL/French/Diveviveve.qelapp", "Diveviveve French"},
    {"qelButton35", "/simpleQEL/Arabic - not ADO/Diveviveve.qelapp", "Diveviveve Arabic"},
    {"qelButton36", "/simpleQEL/Latin/Diveviveve.qelapp", "Diveviveve Latin"},
    {"qelButton6", "/app/mp3_to_WAV/mp3WAV.qelapp", "MP3toWAV Converter"},
    {"qelButton9", "/app/Virezaderir/penwhistle.qelapp", "penwhistle"},
}};

// The simple-mode translator, started by "Yes" of frmConfirm2.
inline constexpr LaunchTarget SimpleModeTarget {"qelButton1", "/translator-simple.qelapp", "Simple Mode translator"};

// What the user is told when a program cannot be started: that it is not installed (no file at its path), or
// that it could not be started.
QString startFailureMessage(const QString &program, bool installed);

// Starts the target's program file with no arguments, in its own folder, and without waiting for it, asking for a
// minimized first window. A program that is missing or cannot start is named in one message; false then.
bool StartProgram(qel::ProcessStarter *starter, qel::MessageBoxService &messages, const LaunchTarget &target);

} // namespace translator
