#include "betterment/ui/frmWelcome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/mdlControls.h"
#include "lib/NameScr.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/StartScreen.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace betterment {

using lib::ui::startLabel;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kTitle = "תוכנת מס שבח";
}  // namespace

std::string frmWelcome::Caption() { return lib::ui::startCaption("חישוב מס שבח"); }

frmWelcome::frmWelcome(std::filesystem::path folder, QWidget* parent) : QDialog(parent), folder_(std::move(folder)) {
    setObjectName("frmWelcome");
    setWindowTitle(q(Caption()));
    setLayoutDirection(Qt::RightToLeft);
    setFont(lib::ui::startFont(8.25, false));

    auto* all = new QVBoxLayout(this);
    auto* logo = startLabel(this, "Label1", "ג.ט.ק.", 150, true, "#0000FF");
    logo->setAlignment(Qt::AlignCenter);
    all->addWidget(logo);
    lblYear = startLabel(this, "lblYear", "", 36, true, "#800000");
    lblYear->setAlignment(Qt::AlignCenter);
    all->addWidget(lblYear);
    auto* user = new QHBoxLayout;
    user->addWidget(startLabel(this, "Label5", "בשימוש :", 12, true));
    lblUserName = startLabel(this, "lblUserName", "", 12, true);
    user->addWidget(lblUserName, 1);
    all->addLayout(user);
    cmdEnter = new QPushButton(q("לחץ לכניסה"), this);
    cmdEnter->setObjectName("cmdEnter");
    cmdEnter->setFont(lib::ui::startFont(20.25, true));
    all->addWidget(cmdEnter);
    const std::string site = mdlControls::MakerSite();
    lblSite = startLabel(this, "lblSite", site.empty() ? std::string() : "אתר החברה: " + plat::ui::leftToRight(site),  // the address reads left to right
                     12, true, "#0000FF");
    QFont sf = lblSite->font();
    sf.setItalic(true);
    sf.setUnderline(true);
    lblSite->setFont(sf);
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->setVisible(!site.empty());
    all->addWidget(lblSite);
    auto* bottom = new QHBoxLayout;
    auto* version = new QHBoxLayout;
    version->addWidget(startLabel(this, "Label3", "גירסה :", 8.25, false));
    lblVersion = startLabel(this, "lblVersion", "", 8.25, false);
    version->addWidget(lblVersion);
    bottom->addLayout(version);
    bottom->addStretch();
    lblMadadDate = startLabel(this, "lblMadadDate", "", 12, true, "#000080");
    bottom->addWidget(lblMadadDate);
    cmdUpdateMadad = new QPushButton(q("עדכון מדדים"), this);
    cmdUpdateMadad->setObjectName("cmdUpdateMadad");
    cmdUpdateMadad->setFont(lib::ui::startFont(11.25, false));
    cmdUpdateMadad->setStyleSheet("background-color: #C0E0FF");
    bottom->addWidget(cmdUpdateMadad);
    all->addLayout(bottom);

    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->installEventFilter(this);
    connect(cmdEnter, &QPushButton::clicked, this, [this] { closeScreen(); });

    detTimer = new QTimer(this);
    detTimer->setInterval(20);
    connect(detTimer, &QTimer::timeout, this, [this] { detTimer_Timer(); });
    detTimer->start();
}

void frmWelcome::Form_Load() {
    lblYear->setText(q("חישוב מס שבח " + std::to_string(ShevInput::CaptionYear())));
    lblVersion->setText(q(lib::mdlScrMain::GetVersion(false)));
    lblMadadDate->setText(q("מדדים מעודכנים לחודש " + lib::ui::lastIndexMonth()));
    try {
        lib::NameScr name;
        if (plat::trim(name.UserName()).empty()) name.ShowName();
        lblUserName->setText(q(plat::trim(name.UserName())));
    } catch (const std::exception&) {
        lblUserName->clear();
    }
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
        if (plat::db::runWhileBusy([&] { PrepareDealDatabase(folder_); }, kTitle)) {
            prepared_ = true;
            return true;
        }
        failed_ = true;  // the user chose not to wait: nothing more to say
    } catch (const std::exception& e) {
        failed_ = true;
        const std::string what =
            plat::db::isReadOnly(e) ? std::string(plat::db::kReadOnlyText) : plat::sys::describe(e);
        plat::sys::msgBox("בעיה בפתיחת קובץ הנתונים, אנא פנה לג.ט.ק.\r\nשגיאה:" + what, kTitle,
                          plat::sys::Icon::Critical);
    }
    if (endProgram()) endProgram()();
    reject();
    return false;
}

void frmWelcome::cmdUpdateMadad_MouseDown() {
    lib::ui::runTablesUpdate(this);
    const std::string month = lib::ui::lastIndexMonth();
    plat::sys::msgBox("טבלאות מדדים וסכומים מעודכנות לחודש " + month, "עדכון מדדים", plat::sys::Icon::Information);
    lblMadadDate->setText(q("מדדים מעודכנים לחודש " + month));
}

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

void frmWelcome::keyPressEvent(QKeyEvent* e) {
    if (!e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
        e->key() == Qt::Key_Escape) {
        closeScreen();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmWelcome::mousePressEvent(QMouseEvent*) { closeScreen(); }

}  // namespace betterment
