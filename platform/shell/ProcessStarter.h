#pragma once

#include <QString>
#include <QStringList>

namespace qel {

// The suite's programs show their first window minimized when the program that starts them sets this variable
// to "1" in their environment; Linux gives a starting program no other way to choose that.
inline constexpr auto StartMinimizedVariable = "QEL_START_MINIMIZED";

// The environment entry that asks a started program of the suite for a minimized first window.
QString startMinimizedEntry();

// True when this program was started with a request for a minimized first window.
bool startedMinimized();

// Starts a program file as a new process, without a shell and without waiting for it.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    // environment: entries "NAME=value" added to this program's own; false when the program did not start
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
        const QStringList &environment) = 0;
};

// Starts programs through QProcess, never through a shell: a path with blanks is one program path.
class DetachedProcessStarter final : public ProcessStarter
{
public:
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
        const QStringList &environment) override;
};

} // namespace qel
