#pragma once

#include <QString>

namespace qel {

// The program folder: the folder of the running program file, without a trailing separator.
class AppPaths
{
public:
    static QString programFolder();
    static void setProgramFolderForTesting(const QString &folder);

    // The program folder joined directly with a text such as "\phrase\phprs.mht" or "/simpleQEL/...";
    // "\" becomes "/" and doubled separators collapse.
    static QString programPath(const QString &text);

    // Where a file the program writes beside itself goes: the program folder when it is writable,
    // else the per-user data folder.
    static QString writablePath(const QString &text);

    static bool makeProgramFolderCurrent();
};

// "\" turned into "/" and runs of "/" collapsed.
QString toSlashes(const QString &path);

} // namespace qel
