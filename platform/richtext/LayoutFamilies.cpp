#include "platform/richtext/LayoutFamilies.h"

#include "platform/richtext/RichTextFormats.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QReadWriteLock>
#include <QSet>
#include <QThread>

namespace qel {

namespace {

// A name that is neither installed nor substituted is looked up as Qt draws it, through fontconfig's aliases and a
// sort of all installed faces, at some 0.3 ms a name: all of them may come within one step of a load. Past this many
// lookups, such a name takes the family Qt draws a name without an alias in.
constexpr int ExactLookups = 128;

struct FamilyCache
{
    bool watching = false;
    bool read = false;
    QSet<QString> installed; // case-folded, as fontconfig matches names
    QHash<QString, QString> families; // by the document's name
    int lookups = 0;
    QString unaliased;
    QHash<QString, FontHints> hints; // by the document's name
    QHash<int, QString> generic; // the face of each kind, looked up once
};

QString drawnFamily(const QString &name)
{
    QFont font;
    font.setFamilies({name});
    return QFontInfo(font).family();
}

FamilyCache &familyCache()
{
    static FamilyCache cache;
    return cache;
}

// The cache is written on the user-interface thread; a worker that writes a copy of a document as RTF reads it.
QReadWriteLock &familyLock()
{
    static QReadWriteLock lock;
    return lock;
}

bool knownName(const FamilyCache &cache, const QString &name)
{
    return cache.installed.contains(name.toCaseFolded()) || !QFont::substitutes(name).isEmpty();
}

QString unaliasedFamily(FamilyCache &cache)
{
    // what fontconfig gives a name it has no alias for, as a name no face has
    if (cache.unaliased.isEmpty())
        cache.unaliased = drawnFamily(QStringLiteral("qel no such face"));
    return cache.unaliased;
}

// The family a name that fontconfig does not know is drawn in: by its hints, else the program's default.
QString fallbackFamily(FamilyCache &cache, const FontHints &hints)
{
    if (!hints.alternative.isEmpty() && knownName(cache, hints.alternative))
        return hints.alternative;
    // decorative and technical faces are too unlike each other (fontconfig's "fantasy" is a set of dingbats), and a
    // font of right-to-left scripts says nothing of its look
    static const char *const Generic[]
        = {nullptr, "serif", "sans-serif", "monospace", "cursive", nullptr, nullptr, nullptr};
    if (const char *generic = Generic[static_cast<int>(hints.kind)]) {
        const int kind = static_cast<int>(hints.kind);
        if (!cache.generic.contains(kind))
            cache.generic.insert(kind, drawnFamily(QString::fromLatin1(generic)));
        if (!cache.generic.value(kind).isEmpty())
            return cache.generic.value(kind);
    }
    return defaultFontName();
}

} // namespace

void setFontHints(const QString &name, const FontHints &hints)
{
    const QWriteLocker locked(&familyLock());
    if (!name.isEmpty() && hints != FontHints())
        familyCache().hints.insert(name, hints);
}

QString layoutFamily(const QString &name)
{
    // fonts are matched on the user-interface thread of a running application only; elsewhere Qt sees the name, or
    // the family it was matched to already
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (name.isEmpty() || !app)
        return name;
    if (QThread::currentThread() != app->thread()) {
        const QReadLocker locked(&familyLock());
        return familyCache().families.value(name, name);
    }
    const QWriteLocker locked(&familyLock());
    FamilyCache &cache = familyCache();
    if (!cache.watching) {
        // fonts added to the program count for the names not looked up yet; a name looked up keeps its family, as
        // the formats laid out in it tell their own name by it (fontNameOf)
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] {
            const QWriteLocker locked(&familyLock());
            familyCache().read = false;
            familyCache().installed.clear();
        });
        cache.watching = true;
    }
    if (!cache.read) {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : installed)
            cache.installed.insert(family.toCaseFolded());
        cache.read = true;
    }
    const auto found = cache.families.constFind(name);
    if (found != cache.families.cend())
        return *found;
    QString family = name;
    if (!knownName(cache, name)) {
        QString drawn;
        if (cache.lookups < ExactLookups) {
            ++cache.lookups;
            drawn = drawnFamily(name);
        }
        // a name fontconfig has no alias for falls back by the document's hints
        if (drawn.isEmpty() || drawn == unaliasedFamily(cache))
            drawn = fallbackFamily(cache, cache.hints.value(name));
        family = drawn;
    }
    cache.families.insert(name, family);
    return family;
}

} // namespace qel
