// translator: the dictionary and learning workbench.
#include "platform/ui/FormLayout.h"
#include "platform/ui/Fonts.h"
#include "translator/frmQuorvendal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qelDictionary"));
    // the main window ends the program itself, also while it is hidden
    QApplication::setQuitOnLastWindowClosed(false);
    qel::mapSystemFonts();

    auto services = translator::makeDesktopServices();
    translator::frmQuorvendal window(*services);
    if (window.load() == translator::frmQuorvendal::LoadResult::End)
        return 0;
    qel::centreOnScreen(&window);
    window.show();
    return QApplication::exec();
}
