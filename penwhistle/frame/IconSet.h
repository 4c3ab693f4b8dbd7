#pragma once

#include <QPixmap>
#include <QString>
#include <initializer_list>

namespace penwhistle {

class ButtonBar;
struct BarButton;

// The icon set that stands for the program's own pictures.
inline constexpr auto DefaultIconSet = "[Default]";

// The program's own picture of a bar button (its file name, the arrow or the separator).
QPixmap builtInPicture(const BarButton &button);
// The size spinner's picture.
QPixmap spinnerPicture();
// Gives every button of the bar the program's own picture.
void setBuiltInPictures(ButtonBar &bar);

// Loads an icon set into the bars: for each button with a file name, <folder>/<name>.<extension> (the name and
// extension matched without regard to case) replaces its picture; a file that is missing leaves the button as it
// was. Returns the error number of the last file that could not be read as a picture, 0 when none.
int loadIconSet(const QString &folder, const QString &extension, std::initializer_list<ButtonBar *> bars);

} // namespace penwhistle
