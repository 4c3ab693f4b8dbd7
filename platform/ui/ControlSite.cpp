/*
 * Default ambient answers for a control: always run mode, never the default button, its object
 * name, and the font and window colours of its parent widget or, with no parent, of the
 * application. The message box service is held by reference, so it must outlive the site.
 */
#include "platform/ui/ControlSite.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace qel {

namespace {

QPalette parentPalette(const QWidget &control)
{
    const QWidget *parent = control.parentWidget();
    // The application palette stands in for a parentless control, as the application font does in
    // Font.
    return parent ? parent->palette() : QApplication::palette();
}

} // namespace

ControlSite::ControlSite(MessageBoxService &messageBox)
    : m_messageBox(messageBox)
{
}

ControlSite::~ControlSite() = default;

bool ControlSite::UserMode() const
{
    return true;
}

QString ControlSite::DisplayName(const QWidget &control) const
{
    return control.objectName();
}

QFont ControlSite::Font(const QWidget &control) const
{
    const QWidget *parent = control.parentWidget();
    return parent ? parent->font() : QApplication::font();
}

OleColor ControlSite::BackColor(const QWidget &control) const
{
    return fromQColor(parentPalette(control).color(QPalette::Window));
}

OleColor ControlSite::ForeColor(const QWidget &control) const
{
    return fromQColor(parentPalette(control).color(QPalette::WindowText));
}

bool ControlSite::DisplayAsDefault(const QWidget &) const
{
    return false;
}

QPoint ControlSite::CursorPos() const
{
    return QCursor::pos();
}

QWidget *ControlSite::WindowAt(const QPoint &globalPos) const
{
    // Finds only this application's widgets, and the child widget under the point rather than its
    // top-level window.
    return QApplication::widgetAt(globalPos);
}

} // namespace qel
