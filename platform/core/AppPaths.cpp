/*
 * Resolves file locations against the program folder, which is the running program's folder unless
 * a test has set an override kept in a function-local static. programPath joins a text onto that
 * folder and normalises the separators. writablePath checks whether the resulting parent folder is
 * writable and, when it is not, falls back to the per-user data folder, creating its parent
 * folders.
 */
#include "platform/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qel {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString toSlashes(const QString &path)
{
    QString result = path;
    result.replace(u'\\', u'/');
    // Repeats until no "//" is left, so any run collapses, e.g. "\phrase\\phprs.mht" becomes
    // "/phrase/phprs.mht".
    while (result.contains(QStringLiteral("//")))
        result.replace(QStringLiteral("//"), QStringLiteral("/"));
    return result;
}

QString AppPaths::programFolder()
{
    QString folder = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    // Trailing slashes go, but a one-character folder such as "/" is kept.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

void AppPaths::setProgramFolderForTesting(const QString &folder)
{
    folderOverride() = folder;
}

QString AppPaths::programPath(const QString &text)
{
    // A plain join with no separator added, so the text is expected to start with one.
    return toSlashes(programFolder() + text);
}

QString AppPaths::writablePath(const QString &text)
{
    const QString inProgramFolder = programPath(text);
    const QFileInfo info(inProgramFolder);
    const QFileInfo folder(info.absolutePath());
    if (folder.isDir() && folder.isWritable())
        return inProgramFolder;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString fallback = toSlashes(dataFolder + u'/' + text);
    // The fallback's parent folders are created here so the caller can write the file directly.
    QDir().mkpath(QFileInfo(fallback).absolutePath());
    return fallback;
}

bool AppPaths::makeProgramFolderCurrent()
{
    return QDir::setCurrent(programFolder());
}

} // namespace qel
