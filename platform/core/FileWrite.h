#pragma once

#include "platform/core/VbError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>

namespace qel {

// The steps of replacing a file, at each of which the system can refuse.
enum class FileWriteStep { Create, Write, Flush, Replace };

// The program's error for an errno value of a failed file operation: a file or folder that may not be written,
// or that another program holds, is 75 (path/file access); a full disc or quota 61; a broken device 57; a
// missing file 53 and a missing folder 76; a folder where a file should be 58. The description is the
// system's own text and the errno value is kept with it.
VbError errorFromErrno(int errnoValue);

// Writes bytes to path through a temporary file beside it, which takes the file's place only when every byte
// has reached the disc; the file keeps its permissions. On failure the file stays as it was and the temporary
// file is gone. A path that names a folder, or lies in a missing folder, fails before anything is written.
// Temporary files that earlier saves left in the folder (the program was killed while saving) are removed once
// they are ten minutes old.
[[nodiscard]] Status replaceFile(const QString &path, const QByteArray &bytes);
// The same with the content in parts that follow one another, so that a large text need not be joined first.
[[nodiscard]] Status replaceFile(const QString &path, std::initializer_list<QByteArrayView> parts);
// The same with the content made while it is written: produce hands each part in turn to the write it is given, and
// returns false once a write has failed.
using FileWriter = std::function<bool(QByteArrayView part)>;
[[nodiscard]] Status replaceFile(const QString &path, const std::function<bool(const FileWriter &write)> &produce);

// While it lives, file replacements on this thread fail at the step with the errno, as a full or failing disc
// would make them fail: a seam for tests of what the user is told.
class FileWriteFault final
{
public:
    FileWriteFault(FileWriteStep step, int errnoValue);
    ~FileWriteFault();
    FileWriteFault(const FileWriteFault &) = delete;
    FileWriteFault &operator=(const FileWriteFault &) = delete;
};

} // namespace qel
