#include "betterment/ui/frmWelcome.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/mdlControls.h"
#include "lib/FileFault.h"
#include "lib/ui/StartScreen.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"

namespace betterment {

using lib::ui::startLabel;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kTitle = "תוכנת מס שבח";
}  // namespace

std::string frmWelcome::Caption() { return lib::ui::startCaption("חישוב מס שבח"); }

frmWelcome::frmWelcome(std::filesystem::path folder, QWidget* parent)
    : StartScreen(Caption(), parent), folder_(std::move(folder)) {
    lblYear = startLabel(this, "lblYear", "", 36, true, "#800000");
    lblYear->setAlignment(Qt::AlignCenter);
    rows()->addWidget(lblYear);
    addStartRows(mdlControls::MakerSite());
    watchControls();

    // The preparation starts once the screen is on view: never while the
    // user-name screen of Form_Load is up, whose keys are the name's.
    detTimer = new QTimer(this);
    detTimer->setInterval(20);
    detTimer->setSingleShot(true);
    connect(detTimer, &QTimer::timeout, this, [this] { detTimer_Timer(); });
}

void frmWelcome::showEvent(QShowEvent* e) {
    StartScreen::showEvent(e);
    if (!prepared_ && !failed_) detTimer->start();
}

void frmWelcome::Form_Load() {
    lblYear->setText(q("חישוב מס שבח " + std::to_string(ShevInput::CaptionYear())));
    fillStartRows();
}

std::function<void()>& frmWelcome::endProgram() {
    // The program ends at once, as it stands: no window is closed, no event
    // runs after the message (nothing is open: the preparation closes the
    // file on every path).
    static std::function<void()> end = [] {
        std::fflush(nullptr);
        std::_Exit(1);
    };
    return end;
}

bool frmWelcome::detTimer_Timer() {
    if (prepared_ || failed_) return prepared_;
    detTimer->stop();
    try {
        // With the hourglass; another program holding the file keeps the
        // preparation waiting, then the user chooses whether to try again.
        std::vector<RenumberedDeal> renumbered;
        if (plat::db::runWhileBusy([&] { renumbered = PrepareDealDatabase(folder_); }, kTitle)) {
            prepared_ = true;
            // Deals given numbers of their own are named, with the numbers
            // they are listed and opened under now.
            if (!renumbered.empty())
                plat::sys::msgBox(RenumberedText(renumbered), kTitle, plat::sys::Icon::Information);
            // Deal files under two spellings of the name: the user is told
            // which one the program works in.
            lib::tellSpellings(folder_ / kDealDbName, kTitle);
            return true;
        }
        failed_ = true;  // the user chose not to wait: nothing more to say
    } catch (const std::exception& e) {
        failed_ = true;
        const std::string what =
            plat::db::isReadOnly(e) ? plat::db::readOnlyText(e) : plat::sys::describe(e);
        plat::sys::msgBox("בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה: " + what, kTitle,
                          plat::sys::Icon::Critical);
    }
    if (endProgram()) endProgram()();
    reject();
    return false;
}

// A failed update keeps the tables in force and is told by its cause.
void frmWelcome::cmdUpdateMadad_MouseDown() { updateTables(); }

// The database is prepared before the screen closes, also when the close
// comes before the timer's first tick.
void frmWelcome::closeScreen() {
    if (!detTimer_Timer()) return;
    accept();
}

bool frmWelcome::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == lblSite) {
            mdlControls::OpenSite(this);
            return true;
        }
        if (o == cmdUpdateMadad) {
            cmdUpdateMadad_MouseDown();
            closeScreen();
            return true;
        }
        if (o == lblYear) return true;
        if (o != cmdEnter) {
            closeScreen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace betterment
