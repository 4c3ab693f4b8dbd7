/*
 * Checks the font mapping for forms in three steps. fontSubstitutes is a pure lookup: a form's
 * family and whether the metric faces are loaded give the families to try, in order.
 * loadMetricFaces loads faces from a folder and reports whether any were found. mapSystemFonts
 * installs the mapping, so that QFontInfo shows which face Qt actually resolves. The last test
 * needs the faces on disk and skips itself when they are absent.
 */
#include "platform/ui/Fonts.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Fonts, TheFormFontsAskForTheMetricFacesFirstAndTheDejaVuAndLiberationFamiliesWithoutThem)
{
    const QStringList sans {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    struct Case
    {
        const char *family;
        bool loaded;
        QStringList substitutes;
    };
    // An empty list means the family is drawn as it is, with no substitute. Loading the metric
    // faces only removes the substitutes of the families those faces provide; "Microsoft Sans
    // Serif" then gets "MS Sans Serif" in front of the generic families.
    const Case cases[] = {
        {"Tahoma", true, {}},
        {"MS Sans Serif", true, {}},
        {"Microsoft Sans Serif", true, QStringList {QStringLiteral("MS Sans Serif")} + sans},
        {"Verdana", true, sans},
        {"Segoe UI Light", true, sans},
        {"Tahoma", false, sans},
        {"MS Sans Serif", false, sans},
        {"Microsoft Sans Serif", false, sans},
        {"Arial", true, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"Courier New", false, {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {"Garamond", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.loaded ? " with the metric faces" : " without them"));
        EXPECT_EQ(qel::fontSubstitutes(QString::fromLatin1(c.family), c.loaded), c.substitutes);
    }
}

TEST(Fonts, AFolderWithoutTheMetricFacesLoadsNone)
{
    QTemporaryDir empty;
    // A fresh temporary folder holds no font files, so nothing can load.
    EXPECT_FALSE(qel::loadMetricFaces(empty.path()));
}

TEST(Fonts, WithTheMetricFacesInstalledTahomaIsDrawnWithItsOwnFace)
{
    if (!QFileInfo::exists(QString::fromLatin1(qel::MetricFacesFolder) + QStringLiteral("/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    qel::mapSystemFonts();
    for (const char *family : {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif"}) {
        SCOPED_TRACE(family);
        const QFontInfo shown(QFont(QString::fromLatin1(family), 8));
        // Either metric face counts, since the three families may resolve to one another.
        EXPECT_TRUE(shown.family() == QLatin1String("Tahoma") || shown.family() == QLatin1String("MS Sans Serif"))
            << shown.family().toStdString();
    }
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Verdana"), 8)).family(), QStringLiteral("DejaVu Sans"));
}

} // namespace
