#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace penwhistle {

class modMain;

namespace PrefMode {
constexpr std::uint8_t Get = 0;
constexpr std::uint8_t Set = 1;
constexpr std::uint8_t Create = 2;
} // namespace PrefMode

// The preferences store: "prefs.prf" held whole in memory as entries key + ":<" + value + ">", separated by CR LF.
class PrefsStore
{
public:
    explicit PrefsStore(modMain &core);

    // The 33 default entries in their order.
    static const std::vector<std::pair<QString, QString>> &defaults();
    static QString defaultText();

    // mode 0 gets, 1 sets, 2 creates; a missing key turns mode into 2 and appends the key. A key matches only at
    // the start of an entry, without regard to case. A value holding ">", CR or LF is never stored.
    QString Pref(std::uint8_t &mode, const QString &key, const QString &value);
    QString get(const QString &key, const QString &defaultValue = {});
    // Whether the file can hold a value: ">", CR and LF would end or split its entry.
    static bool storable(const QString &value);
    void set(const QString &key, const QString &value);

    void LoadPrefs();
    void ResetPrefs();
    void SavePrefs();

    // The file read and written: the "prefs.prf" found (whatever its case), else "prefs.prf".
    QString filePath() const;

    QString strPrefs;

private:
    qsizetype findEntry(const QString &key) const;
    QString foundOrDefaultPath() const;

    modMain &m_core;
    QString m_foundPath;
};

} // namespace penwhistle
