#include "platform/ui/FormLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qel {

void placeTwips(QWidget *control, const TwipsRect &rect)
{
    control->setGeometry(rect.toPixels());
}

void resizeTwips(QWidget *window, int widthTwips, int heightTwips)
{
    window->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

void showOrRaise(QWidget *window)
{
    if (window->isVisible() && !window->isMinimized()) {
        window->raise();
        window->activateWindow();
        return;
    }
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

QString arrayName(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

QFont formFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace qel
