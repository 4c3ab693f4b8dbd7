/*
 * Helpers shared by the hook tests: a widget that records in a caller-owned log when its own event
 * handling sees a mouse move or a leave, and functions that send it such events synchronously. The
 * widget holds the log by reference, so the log must outlive it.
 */
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

namespace hooktest {

using Log = std::vector<std::string>;

// A widget whose own handling of mouse moves and leaves writes to the log.
class LoggingWidget final : public QWidget
{
public:
    explicit LoggingWidget(Log &log)
        : m_log(log)
    {
        setMouseTracking(true);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_log.push_back("window move");
        if (event->type() == QEvent::Leave)
            m_log.push_back("window leave");
        // Logs first and then hands the event on to the normal handling, so the widget otherwise
        // behaves as usual.
        return QWidget::event(event);
    }

private:
    Log &m_log;
};

// `at` is the local position; the global position is mapped from it, and no button is held or
// changed.
inline void sendMove(QWidget *widget, QPoint at = {3, 4})
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

inline void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace hooktest
