#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace qel {

// Where Debian's fonts-wine puts its faces drawn on the metrics of Tahoma and MS Sans Serif.
inline constexpr auto MetricFacesFolder = "/usr/share/wine/fonts";

// The families the window system is asked for in place of a Windows font name, best first. With the
// metric-compatible faces loaded, Tahoma and MS Sans Serif need none (their own faces answer), and Microsoft Sans
// Serif is drawn with MS Sans Serif; without them, and for the other names, the DejaVu and Liberation families.
QStringList fontSubstitutes(const QString &family, bool metricFacesLoaded);

// The font of a form that names none: MS Sans Serif 8.25, which such forms were laid out with.
QFont defaultFormFont();

// Makes the metric-compatible faces of the folder known to the program; true when the Tahoma and MS Sans Serif
// faces both loaded.
bool loadMetricFaces(const QString &folder = QString::fromLatin1(MetricFacesFolder));

// Loads the metric-compatible faces where they are installed, and maps the Windows font names the programs ask
// for onto the installed families where fontconfig has no alias of its own. Fonts a user picks for a document
// keep their own names.
void mapSystemFonts();

} // namespace qel
