#pragma once

#include "platform/core/VbError.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace penwhistle {

class FrameServices;
class modMain;

// What an error report names as its file when the failure concerns no file.
inline const QString UnspecifiedFile = QStringLiteral("[unspecified]");

// The box a reported error gets: a sentence for the common file-system errors, otherwise the number, the action
// and the description with a "&More Info" button.
struct ErrorBox
{
    QString message;
    QString info;
    QString caption2;
    QString caption1;

    bool operator==(const ErrorBox &) const = default;
};

// The place of a file for the sentences: the mount point ("drive /home") or, for a network path, the computer
// (computer “srv”); the runtime's invalid-drive text when there is none.
QString GetDriveText(const QString &path, bool longForm);

// The description shown is the runtime's for numbers it knows, else the error's own.
ErrorBox errorBoxFor(const qel::VbError &error, const QString &action, const QString &file, int untitledCount);

// The detailed box's explanation: six lines joined by CR LF.
QString errorDetailsText(
    const qel::VbError &error, const QString &action, const QString &file, const QString &occurred);

// The one error reporter of the program.
class ErrorReporter
{
public:
    explicit ErrorReporter(modMain &core);

    // Tells the user about the error, shows its number in the frame's status bar meanwhile (where the frame is
    // given: it is not before the frame is made) and logs it. Nothing happens for error number 0.
    void HandleError(const QString &action, const QString &file, const qel::VbError &error, FrameServices *frame);
    void ShowErrorDetails(const QString &action, const QString &file, const qel::VbError &error);

private:
    modMain &m_core;
};

} // namespace penwhistle
