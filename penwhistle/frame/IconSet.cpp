/*
 * Supplies the pictures of the bar buttons: the program's own pictures from the :/toolbar resource
 * folder, or files of an icon set on disc. The built-in picture is chosen by button kind, and a
 * plain button uses its picture name with .png added. Loading a set walks each bar's button list
 * from barButtons and replaces pictures by position. As a result, any button whose file the folder
 * lacks keeps the picture it already had, built-in or earlier.
 */
#include "penwhistle/frame/IconSet.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/frame/ButtonBar.h"
#include "platform/core/VbError.h"

#include <QDir>
#include <QImageReader>

namespace penwhistle {

QPixmap builtInPicture(const BarButton &button)
{
    switch (button.kind) {
    case BarButtonKind::Arrow:
        return QPixmap(QStringLiteral(":/toolbar/arrow.png"));
    case BarButtonKind::Separator:
        return QPixmap(QStringLiteral(":/toolbar/separator.png"));
    case BarButtonKind::Button:
        break;
    }
    // Only plain buttons reach this line; their picture name becomes the stem of the resource
    // file.
    return QPixmap(QStringLiteral(":/toolbar/") + QLatin1String(button.picture) + QStringLiteral(".png"));
}

QPixmap spinnerPicture()
{
    return QPixmap(QStringLiteral(":/toolbar/spinner.png"));
}

void setBuiltInPictures(ButtonBar &bar)
{
    const auto buttons = barButtons(bar.kind());
    for (int i = 0; i < int(buttons.size()); ++i)
        bar.setPicture(i, builtInPicture(buttons[i]));
}

int loadIconSet(const QString &folder, const QString &extension, std::initializer_list<ButtonBar *> bars)
{
    // A later good file never resets this, so one unreadable picture in any bar sets the result.
    int failure = 0;
    const QDir set(folder);
    for (ButtonBar *bar : bars) {
        const auto buttons = barButtons(bar->kind());
        for (int i = 0; i < int(buttons.size()); ++i) {
            if (buttons[i].kind != BarButtonKind::Button)
                continue;
            const QString path = ExistingFileNoCase(set.filePath(QLatin1String(buttons[i].picture) + u'.' + extension));
            if (path.isEmpty())
                continue;
            QImageReader reader(path);
            const QImage image = reader.read();
            if (image.isNull()) {
                failure = static_cast<int>(qel::ErrorNumber::InvalidPicture);
                continue;
            }
            bar->setPicture(i, QPixmap::fromImage(image));
        }
    }
    return failure;
}

} // namespace penwhistle
