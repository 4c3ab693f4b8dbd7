/*
 * Gives learning tool windows a common setup. It sets the title, accessibility and tool-window
 * flags without minimise or maximise buttons, a fixed pixel size converted from twips, the shared
 * background colour and the default form font.
 */
#include "translator/learning/LearningWindow.h"

#include "platform/core/Twips.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/Fonts.h"

#include <QWidget>

namespace translator {

void setupToolWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips)
{
    window->setWindowTitle(caption);
    qel::exposeAccessibleControl(window);
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(qel::twipsToPixels(widthTwips), qel::twipsToPixels(heightTwips));
    setBackColor(window, LearningBackColor);
    window->setFont(qel::defaultFormFont());
}

void setBackColor(QWidget *widget, qel::OleColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, qel::toQColor(color));
    widget->setPalette(palette);
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace translator
