/*
 * Connects the library's show calls to the Qt dialogs. installScreens keeps the owner and sets one
 * hook for each of the four screens. Each hook builds its dialog over screensOwner() and runs it
 * modally. The hooks must be set before the library's calls are made.
 */
#include "lib/ui/Screens.h"

#include <QPointer>

#include "lib/MadadTable.h"
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/ShevachMddTable.h"
#include "lib/ui/IndexScreens.h"
#include "lib/ui/TextScreens.h"
#include "platform/ui/ui.h"

namespace lib::ui {

namespace {
QPointer<QWidget>& owner() {
    // A QPointer clears itself when the owner widget is destroyed, so the hooks then build dialogs
    // with no parent instead of using a dangling one.
    static QPointer<QWidget> w;
    return w;
}

template <class Screen>
void showCentred(Screen& s) {
    plat::ui::centreOnScreen(&s);
    s.exec();
}
}  // namespace

QWidget* screensOwner() { return owner().data(); }

void installScreens(QWidget* parent) {
    owner() = parent;
    MadadTable::SetShowTableHook([] {
        frmMadadim f(screensOwner());
        showCentred(f);
    });
    ShevachMddTable::SetShowTableHook([] {
        frmShevachMdd f(screensOwner());
        showCentred(f);
    });
    NameScr::setScreen([](NameScr&) {
        frmName f(screensOwner());
        showCentred(f);
    });
    PniaScr::setScreen([](PniaScr& p) {
        frmPnia f(screensOwner());
        f.setText(p.Pnia());
        f.exec();  // where the system places new windows
    });
}

}  // namespace lib::ui
