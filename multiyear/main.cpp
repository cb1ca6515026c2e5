// The multi-year edition Yaldor: the start screen chooses the tax year; a year
// from 1999 to 2003 is worked here, a later year's own program is started and
// this one ends.
#include <QApplication>

#include "lib/mdlScrMain.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/ProgramStart.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    lib::ui::Application app(argc, argv);
    // The start screen asks a new user's name on the name screen.
    lib::ui::startProgram(lib::ui::SharedScreens::Installed);
    multiyear::programSettings();

    const multiyear::YearChoice year = multiyear::runStartScreen(std::filesystem::current_path());
    if (year.kind != multiyear::YearChoice::Kind::Here) return 0;

    taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    try {
        window.Load();
    } catch (const std::exception& e) {
        if (plat::db::isBusy(e)) return 1;
        // Without its yearly database, or its template of a new return, the
        // program cannot work; the message names the file and what it lacks.
        plat::sys::show(taxreturn::runTimeErrorText(e), "סולרן", plat::sys::Icon::Critical);
        return 1;
    }
    plat::ui::showMainWindow(&window);
    return app.exec();
}
