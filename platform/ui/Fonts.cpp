/*
 * Loads metric-compatible font faces from a folder and installs Qt font substitutions for the
 * Windows family names the forms ask for. mapSystemFonts tries the loading first, then clears and
 * rebuilds the substitution list of each known name from fontSubstitutes, so a second call leaves
 * no stale entries. Loading is retried on each call until it has once succeeded.
 */
#include "platform/ui/Fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace qel {

namespace {

// The faces that carry the metrics the forms were laid out with, and the family each one brings.
struct MetricFace
{
    const char *file;
    const char *family;
};
// Two files bring the one Tahoma family, regular and bold.
constexpr MetricFace MetricFaces[] = {
    {"tahoma.ttf", "Tahoma"},
    {"tahomabd.ttf", "Tahoma"},
    {"ms_sans_serif.ttf", "MS Sans Serif"},
};

const char *const SansNames[]
    = {"Tahoma", "Verdana", "Segoe UI", "Segoe UI Light", "MS Sans Serif", "Microsoft Sans Serif"};

// True only after both Tahoma and MS Sans Serif loaded; a partial load leaves it false.
bool s_metricFacesLoaded = false;

} // namespace

QStringList fontSubstitutes(const QString &family, bool metricFacesLoaded)
{
    const QStringList sans {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    if (metricFacesLoaded) {
        // No substitutes: these names are answered by the loaded faces themselves.
        if (family == QLatin1String("Tahoma") || family == QLatin1String("MS Sans Serif"))
            return {};
        // Microsoft Sans Serif tries the loaded MS Sans Serif face before the generic sans
        // families.
        if (family == QLatin1String("Microsoft Sans Serif"))
            return QStringList {QStringLiteral("MS Sans Serif")} + sans;
    }
    // Without loaded faces this also catches Tahoma and MS Sans Serif.
    for (const char *name : SansNames) {
        if (family == QLatin1String(name))
            return sans;
    }
    if (family == QLatin1String("Arial"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (family == QLatin1String("Times New Roman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    if (family == QLatin1String("Courier New"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    return {};
}

QFont defaultFormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

bool loadMetricFaces(const QString &folder)
{
    const QDir dir(folder);
    QStringList loaded;
    for (const MetricFace &face : MetricFaces) {
        const QString path = dir.filePath(QString::fromLatin1(face.file));
        if (!QFileInfo::exists(path))
            continue;
        if (QFontDatabase::addApplicationFont(path) >= 0)
            loaded.append(QString::fromLatin1(face.family));
    }
    // Tahoma alone, say both Tahoma files present but no ms_sans_serif.ttf, gives false.
    return loaded.contains(QLatin1String("Tahoma")) && loaded.contains(QLatin1String("MS Sans Serif"));
}

void mapSystemFonts()
{
    if (!s_metricFacesLoaded)
        s_metricFacesLoaded = loadMetricFaces();
    QStringList names;
    for (const char *name : SansNames)
        names.append(QString::fromLatin1(name));
    names << QStringLiteral("Arial") << QStringLiteral("Times New Roman") << QStringLiteral("Courier New");
    for (const QString &name : std::as_const(names)) {
        // Cleared before inserting because insertSubstitutions adds to any list already there.
        QFont::removeSubstitutions(name);
        const QStringList substitutes = fontSubstitutes(name, s_metricFacesLoaded);
        if (!substitutes.isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
}

} // namespace qel
