// The annual-return program: Varnel19 or Varnel18, as the linked year
// constants make it.
#include <QApplication>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/ProgramStart.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    lib::ui::Application app(argc, argv);
    lib::ui::startProgram(lib::ui::SharedScreens::NotInstalled);

    static const annual::ConstVarnel constants(annual::linkedYearValues());
    // The label reads the major number as the year after the tax year.
    lib::setAppVersion(constants.YEARVARNEL() == 2018 ? lib::AppVersion{19, 1, 0, 1} : lib::AppVersion{20, 1, 0, 1});

    annual::MDIMain window(constants);
    try {
        window.Load();
    } catch (const std::exception& e) {
        // The user chose not to wait for another program that holds the file.
        if (plat::db::isBusy(e)) return 1;
        // Without its yearly database the program cannot work; the message
        // names the file and what it lacks.
        plat::sys::show(annual::runTimeErrorText(e), "סולרן", plat::sys::Icon::Critical);
        return 1;
    }
    plat::ui::showMainWindow(&window);
    return app.exec();
}
