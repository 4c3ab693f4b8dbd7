// penwhistle: the suite's rich-text word processor.
#include "penwhistle/core/frmDialog.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/core/LargeArrays.h"
#include "platform/shell/FileDialogService.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/PrinterService.h"
#include "platform/shell/ProcessStarter.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InputBoxService.h"
#include "platform/ui/MessageBoxService.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("penwhistle"));
    QApplication::setOrganizationName(QStringLiteral("qelDictionary"));
    qel::mapSystemFonts();
    qel::mapLargeArrays();

    using namespace penwhistle;
    // where the window system reports no modifiers before a window exists, the start-up keys can be named here
    qel::QtKeyState keys(qel::QtKeyState::parseKeyList(qEnvironmentVariable("PENWHISTLE_STARTUP_KEYS")));
    qel::QtPrinterService printer;
    qel::QtFileDialogService fileDialogs;
    qel::QtPrintDialogService printDialog;
    qel::QtMessageBoxService systemBox {QString()};
    qel::QtInputBoxService inputBox;
    // Null until core exists, so any text the presenter gets before then is not logged.
    modMain *corePointer = nullptr;
    FrmDialogPresenter ownBox([&corePointer](const QString &text) {
        if (corePointer)
            corePointer->WriteLog(text);
    });

    // Holds pointers to the service objects above, which outlive core because they are declared
    // before it and main returns only after the event loop ends.
    CoreServices services;
    services.ownBox = &ownBox;
    services.systemBox = &systemBox;
    services.keys = &keys;
    services.printer = &printer;
    services.fileDialogs = &fileDialogs;
    services.printDialog = &printDialog;
    services.inputBox = &inputBox;
    modMain core(services);
    corePointer = &core;

    const QStringList arguments = QApplication::arguments();
    // Every document window the program opens is a frmDocument built through this factory.
    const DocumentFactory makeDocument = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
        return new frmDocument(owner, host, parent);
    };
    // core.Main builds the frame through this factory; a null result ends the program with exit
    // code 1 before the event loop starts.
    StartableFrame *frame = core.Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
        return std::make_unique<frmMain>(owner, makeDocument, arguments);
    });
    if (!frame)
        return 1;
    QWidget *window = frame->frameWidget();
    // Input boxes get the frame window as owner once it exists.
    inputBox.setOwner(window);
    // the translator asks for a minimized first window when it starts the editor
    if (qel::startedMinimized())
        window->showMinimized();
    return QApplication::exec();
}
