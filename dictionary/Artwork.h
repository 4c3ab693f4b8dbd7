#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <array>

namespace diveviveve {

// The program's pictures, drawn at each size they are shown in rather than scaled from one bitmap.
enum class CommandPicture { New, Save, Update, Delete };

// The image sizes of a command button's icon.
constexpr std::array<int, 4> CommandIconSizes = {48, 32, 24, 16};
constexpr int ClearIconSize = 16;

QIcon commandIcon(CommandPicture picture);
// The one 16 x 16 image of the "-" button that empties the search box.
QIcon clearIcon();
QIcon windowIcon();
// The flags of the two languages of this build (Spanish is also Image11).
QPixmap spanishFlag(QSize size);
QPixmap indonesianFlag(QSize size);

} // namespace diveviveve
