// The betterment-tax program Qubrin: the start screen prepares the deal
// database "Shevach.VLX" in the current folder, then the main window opens a
// new deal.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <filesystem>

#include "betterment/deal/ui/ShevForm.h"
#include "betterment/ui/MDIMain.h"
#include "betterment/ui/frmWelcome.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/ProgramStart.h"
#include "lib/ui/Screens.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    lib::ui::Application app(argc, argv);
    lib::ui::startProgram(lib::ui::SharedScreens::Installed);
    const std::filesystem::path folder = std::filesystem::current_path();

    // For the end-to-end tests: the start screen closes at once, and the main
    // window writes its caption to the file named and ends.
    const QByteArray captionFile = qgetenv("QUBRIN_CAPTION_FILE");

    betterment::frmWelcome welcome(folder);
    welcome.Form_Load();
    plat::ui::centreOnScreen(&welcome);
    if (captionFile.isEmpty()) welcome.exec();
    // The database is prepared before the main window opens, whenever the
    // start screen was closed.
    if (!welcome.prepared() && !welcome.failed()) welcome.detTimer_Timer();
    if (!welcome.prepared()) return 1;

    betterment::MDIMain window(folder);
    lib::ui::installScreens(&window);
    betterment::installShevForms(window);
    window.Form_Load();
    plat::ui::showMainWindow(&window);
    if (!captionFile.isEmpty()) {
        QTimer::singleShot(0, &app, [&window, captionFile] {
            QFile f(QString::fromLocal8Bit(captionFile));
            if (f.open(QIODevice::WriteOnly)) f.write(window.windowTitle().toUtf8());
            f.close();
            QApplication::exit(0);
        });
    }
    return app.exec();
}
