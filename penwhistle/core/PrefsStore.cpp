/*
 * Keeps every preference in one string, strPrefs, as CR LF separated key:<value> entries, and
 * reads, changes and appends entries in place by text search. LoadPrefs fills the string from the
 * file found in the writable folder. When there is no file, it uses the built-in defaults and
 * writes them out. SavePrefs writes the whole string back through qel::replaceFile and remembers
 * the path in m_foundPath, so later saves reuse the same spelling. A get on a missing key appends
 * that key with the given default, so reading can grow the store.
 */
#include "penwhistle/core/PrefsStore.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/modMain.h"
#include "platform/core/AppPaths.h"
#include "platform/core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace penwhistle {

namespace {

const QString FileName = QStringLiteral("prefs.prf");

} // namespace

bool PrefsStore::storable(const QString &value)
{
    return !value.contains(u'>') && !value.contains(u'\r') && !value.contains(u'\n');
}

PrefsStore::PrefsStore(modMain &core)
    : m_core(core)
{
}

const std::vector<std::pair<QString, QString>> &PrefsStore::defaults()
{
    // defaultText writes the entries in this order; Recent1 to Recent5 start empty.
    static const std::vector<std::pair<QString, QString>> entries = {
        {"SaveWorkspace", "0"},
        {"DefSymbolMatic", "1"},
        {"AutoReplaceStraightQuotes", "0"},
        {"RecentFiles", "1"},
        {"WarnTextFormat", "1"},
        {"StatusBarFind", "1"},
        {"ShowToolbar", "1"},
        {"ShowFormatBar", "1"},
        {"ShowSymbolBar", "1"},
        {"ShowStatusBar", "1"},
        {"ShowRuler", "1"},
        {"WindowState", "2"},
        {"Recent1", ""},
        {"Recent2", ""},
        {"Recent3", ""},
        {"Recent4", ""},
        {"Recent5", ""},
        {"IconDir", "[Default]"},
        {"IconExt", "gif"},
        {"ParseFontTable", "0"},
        {"UseDefaultVerbMenu", "0"},
        {"WordCountDelay", "0"},
        {"NoParse.iconsd", "0"},
        {"DebugErrorTrap", "0"},
        {"UseSystemMsgBox", "0"},
        {"NoFlatToolbars", "0"},
        {"AutoDetectURLs", "1"},
        {"DefaultView", "0"},
        {"LoggingEnabled", "0"},
        {"BypassNetworkPrinters", "0"},
        {"RichEdit20", "0"},
        {"AutoLigatures", "1"},
        {"ScaleMode", "0"},
    };
    return entries;
}

QString PrefsStore::defaultText()
{
    QStringList lines;
    for (const auto &[key, value] : defaults())
        lines << key + QStringLiteral(":<") + value + u'>';
    return lines.join(Crlf);
}

qsizetype PrefsStore::findEntry(const QString &key) const
{
    const QString needle = key + QStringLiteral(":<");
    qsizetype from = 0;
    while (true) {
        // The search for key:< ignores case, and a hit counts only at the start of the string or
        // right after CR or LF. So "Recent1" never matches inside "XRecent1:<", and "Recent" never
        // matches "Recent1:<". Each rejected hit restarts the search one character later.
        const qsizetype pos = strPrefs.indexOf(needle, from, Qt::CaseInsensitive);
        if (pos < 0)
            return -1;
        if (pos == 0 || strPrefs[pos - 1] == u'\n' || strPrefs[pos - 1] == u'\r')
            return pos;
        from = pos + 1;
    }
}

QString PrefsStore::Pref(std::uint8_t &mode, const QString &key, const QString &value)
{
    // The requested mode is kept because mode may be turned into Create below, and the caller sees
    // that change through the reference.
    const std::uint8_t asked = mode;
    const qsizetype pos = findEntry(key);
    // The value starts after the key and ":<". For example, "ShowRuler:<1>" at position 0 gives
    // valueStart 11, end 12 and the value "1".
    const qsizetype valueStart = pos < 0 ? -1 : pos + key.size() + 2;
    const qsizetype end = pos < 0 ? -1 : strPrefs.indexOf(u'>', valueStart);
    // An entry with no closing ">" is handled as missing and appended again.
    if (pos < 0 || end < 0)
        mode = PrefMode::Create;

    if (mode == PrefMode::Get) {
        const QString result = strPrefs.mid(valueStart, end - valueStart);
        m_core.WriteLog(QStringLiteral("pref.") + key + u'=' + result);
        return result;
    }
    // Set with an unstorable value returns "" and changes nothing; Create returns the value
    // without storing it.
    if (!storable(value)) {
        // the file has no escape for these characters, so storing them would break the entries that follow
        m_core.WriteLog(QStringLiteral("pref.") + key + QStringLiteral(" not stored: the value holds >, CR or LF"));
        return mode == PrefMode::Set ? QString() : value;
    }
    if (mode == PrefMode::Set) {
        // The old value up to the ">" is replaced; the ">" and everything after it are kept.
        strPrefs = strPrefs.left(valueStart) + value + strPrefs.mid(end);
        m_core.WriteLog(QStringLiteral("pref.") + key + u'=' + value);
        return QString();
    }
    // an empty value set on purpose (a cleared path) stays empty; a reader's empty default becomes "0"
    const QString stored = value.isEmpty() && asked != PrefMode::Set ? QStringLiteral("0") : value;
    strPrefs += Crlf + key + QStringLiteral(":<") + stored + u'>';
    m_core.WriteLog(QStringLiteral("create pref.") + key + u'=' + stored);
    return stored;
}

QString PrefsStore::get(const QString &key, const QString &defaultValue)
{
    std::uint8_t mode = PrefMode::Get;
    return Pref(mode, key, defaultValue);
}

void PrefsStore::set(const QString &key, const QString &value)
{
    std::uint8_t mode = PrefMode::Set;
    Pref(mode, key, value);
}

QString PrefsStore::foundOrDefaultPath() const
{
    // Looks for a file named prefs.prf in any case, hidden files included; if none is found, the
    // standard spelling is used.
    const QString standard = qel::AppPaths::writablePath(u'/' + FileName);
    const QDir folder = QFileInfo(standard).dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.compare(FileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return standard;
}

QString PrefsStore::filePath() const
{
    // After a load or a successful save, the remembered path is used without scanning the folder
    // again.
    return m_foundPath.isEmpty() ? foundOrDefaultPath() : m_foundPath;
}

void PrefsStore::LoadPrefs()
{
    const QString path = foundOrDefaultPath();
    // A path that is not a regular file, such as a folder, counts as no file.
    if (QFileInfo(path).isFile()) {
        m_foundPath = path;
        const auto text = ReadWholeFile(path);
        // If the read fails, strPrefs keeps its previous content and nothing is written.
        if (!text)
            return;
        QString held = *text;
        // the file ends with a line break that is not part of the last entry
        while (held.endsWith(u'\n') || held.endsWith(u'\r'))
            held.chop(1);
        // Every trailing CR and LF has been removed, so the next appended entry begins with
        // exactly one CR LF.
        strPrefs = held;
        m_core.WriteLog(QStringLiteral("Loaded preferences file"));
        return;
    }
    // With no file, the defaults are installed and written out, which creates the file.
    ResetPrefs();
    SavePrefs();
}

void PrefsStore::ResetPrefs()
{
    strPrefs = defaultText();
    const QString path = filePath();
    // An existing file is made writable by its owner before the defaults are written over it.
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    SavePrefs();
}

void PrefsStore::SavePrefs()
{
    const QString path = filePath();
    // a read-only file or folder is the access error; a full disc and the rest go to the error reporter
    const qel::Status failure = qel::replaceFile(path, (strPrefs + Crlf).toUtf8());
    // An empty status means success; only then is the path remembered for later saves.
    if (!failure) {
        m_foundPath = path;
        m_core.WriteLog(QStringLiteral("Saved preferences file to disc"));
        return;
    }
    // The access error gets its own box, style 16 (Error) with a single OK. Every other error goes
    // to HandleError with no action text.
    if (failure->number == qel::ErrorNumber::PathFileAccess) {
        m_core.ShowMsgBox(QStringLiteral("Could not save preferences to disc because of an access error."),
            QStringLiteral("Make sure the preferences file is not read-only or in use by another "
                           "application. If this problem persists, hold Ctrl while Penwhistle starts "
                           "and choose Reset in the resulting dialog."),
            16, QString(), QString(), QStringLiteral("&OK"), 0);
        return;
    }
    m_core.HandleError(QString(), UnspecifiedFile, *failure);
}

} // namespace penwhistle
