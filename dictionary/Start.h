#pragma once

#include <QString>

namespace diveviveve {

class frmMain;

// The exit code of a start that could not open the word list.
constexpr int ExitCannotOpenDatabase = 1;

enum class StartShow { Normal, Minimized };

// The word list beside the program file.
QString databasePath();

// How the window first shows: minimized when the starting program asks for it with QEL_START_MINIMIZED=1
// (there is no start-up flag for that on Linux).
StartShow startShowFromEnvironment();

// Loads the main window and shows it, centred. Returns 0 when the program runs on, else the exit code to end
// with at once (the window then stays hidden and no file has been created).
[[nodiscard]] int startMainWindow(frmMain &window, StartShow show);

} // namespace diveviveve
