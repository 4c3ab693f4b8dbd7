// translator: the dictionary and learning workbench.
#include "platform/core/LargeArrays.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormLayout.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebPane.h"
#include "translator/main/frmQuorvendal.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // one renderer for the suite's own pages, drawn in software
    qel::prepareWebEngine();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qelDictionary"));
    // the main window ends the program itself, also while it is hidden
    QApplication::setQuitOnLastWindowClosed(false);
    qel::mapSystemFonts();
    qel::mapLargeArrays();

    auto services = translator::makeDesktopServices();
    translator::frmQuorvendal window(*services);
    // a start that ends on a database error ends with a non-zero status
    if (const auto loaded = window.load(); loaded != translator::frmQuorvendal::LoadResult::Continue)
        return translator::exitStatusOf(loaded);
    qel::centreOnScreen(&window);
    window.show();
    // start-up measurements (bench/startup): end at once when the window has painted (posted after its paint
    // events), or when the encyclopedia's start page has loaded
    const QByteArray exitWhen = qgetenv("QEL_EXIT_WHEN");
    const auto exitNow = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    if (exitWhen == "shown")
        QTimer::singleShot(0, &app, exitNow);
    else if (exitWhen == "pages")
        QObject::connect(window.findChild<qel::WebPane *>(QStringLiteral("miniWeb")), &qel::WebPane::NavigateComplete,
            &app, exitNow);
    return QApplication::exec();
}
