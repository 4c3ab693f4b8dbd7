#pragma once

#include <QObject>

class QMenu;
class QAction;
class QWidget;

namespace translator {

// The hidden menu form that holds the tray's "File" menu and the zoom menu; it is never shown.
class frmTray final : public QObject
{
    Q_OBJECT

public:
    explicit frmTray(QWidget *owner);

    QMenu *mfile = nullptr;
    QAction *mopen = nullptr;
    QAction *swtc = nullptr;
    QAction *exit = nullptr;
    QMenu *mnuZoom = nullptr;
    // mnu10 ... mnu200
    QList<QAction *> zoomItems;
};

// The hidden menu form that holds the translator-site menu; it is never shown.
class mnuPop final : public QObject
{
    Q_OBJECT

public:
    explicit mnuPop(QWidget *owner);

    QMenu *trns = nullptr;
};

} // namespace translator
