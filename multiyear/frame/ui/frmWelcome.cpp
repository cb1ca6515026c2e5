/*
 * Builds and runs the start screen. The constructor adds a product row holding a fixed-choice year
 * list above the shared start rows. Form_Load fills those rows, and once the screen is shown a
 * zero-delay timer calls Form_Activate to prepare the yearly databases and list their years. Each
 * way of closing (closeScreen, done, closeEvent) turns the year text then shown into choice_
 * through chooseYear, with closing_ letting only the first one record it. runStartScreen shows the
 * screen modally, then works the year here, starts a later year's program or reports that there is
 * none.
 */
#include "multiyear/frame/ui/frmWelcome.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "lib/ui/StartScreen.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "taxreturn/ui/FieldChecks.h"

namespace multiyear {

using lib::ui::startLabel;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string frmWelcome::Caption() { return lib::ui::startCaption("סולרן"); }

frmWelcome::frmWelcome(std::filesystem::path folder, QWidget* parent)
    : StartScreen(Caption(), parent), folder_(std::move(folder)) {
    auto* product = new QHBoxLayout;
    product->addStretch();
    product->addWidget(startLabel(this, "Label2", "סולרן ", 36, true, "#800000"));
    product->addWidget(startLabel(this, "Label4", "לשנת", 20.25, true, "#800000"));
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName("cmbYear");
    // Not editable, so the text handed to chooseYear is always one of the listed years or empty.
    cmbYear->setEditable(false);
    cmbYear->setFont(lib::ui::startFont(20.25, true));
    cmbYear->setStyleSheet("color: #800000");
    product->addWidget(cmbYear);
    product->addStretch();
    rows()->addLayout(product);

    addStartRows(taxreturn::mdlFunction::MakerSite());
    watchControls();
}

void frmWelcome::Form_Load() { fillStartRows(); }

void frmWelcome::Form_Activate() {
    // When runOnce gives no result, the list is left as it stands.
    const auto r = preparation_.runOnce(folder_);
    if (!r) return;
    cmbYear->clear();
    for (const auto& y : r->years) cmbYear->addItem(q(y));
    // Selecting the first year makes it the choice if the user closes at once. With no years the
    // text stays empty.
    if (cmbYear->count() > 0) cmbYear->setCurrentIndex(0);
}

void frmWelcome::showEvent(QShowEvent* e) {
    // The base handler runs first. The zero-delay timer then defers the preparation until the show
    // event has been handled.
    QDialog::showEvent(e);
    // The preparation runs once the screen is on view, before the user
    // chooses; the screen shows nothing of it while it runs.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// A failed update keeps the tables in force and is told by its cause.
void frmWelcome::cmdUpdateMadad_MouseDown() { updateTables(); }

void frmWelcome::closeScreen() {
    // accept() ends in done(), so without this flag closeScreen and done would each call
    // chooseYear for the same close.
    if (closing_) return;
    closing_ = true;
    choice_ = chooseYear(cmbYear->currentText().toStdString());
    accept();
}

void frmWelcome::done(int r) {
    // Reached when the dialog ends by another path, for example a reject, and records the year
    // just as a click does.
    if (!closing_) {
        closing_ = true;
        choice_ = chooseYear(cmbYear->currentText().toStdString());
    }
    QDialog::done(r);
}

void frmWelcome::closeEvent(QCloseEvent* e) {
    // The window's close button chooses the year shown, as a click does.
    if (!closing_) {
        closing_ = true;
        choice_ = chooseYear(cmbYear->currentText().toStdString());
    }
    QDialog::closeEvent(e);
}

bool frmWelcome::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        // A press on the site label opens the site and is consumed, so it does not close the
        // screen.
        if (o == lblSite) {
            taxreturn::mdlFunction::OpenSite(this);
            return true;
        }
        // A press on the update button updates the tables; the screen stays.
        if (o == cmdUpdateMadad) {
            cmdUpdateMadad_MouseDown();
            return true;
        }
        if (o == cmbYear) return false;  // the list opens
        // Any other press closes the screen. A press on cmdEnter falls through to the base filter.
        if (o != cmdEnter) {
            closeScreen();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The arrow keys change the year; any other key closes the screen.
        const int key = k->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
            key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End)
            return false;
        // Keys that closingKey rejects go on to the base filter unhandled.
        if (closingKey(*k)) {
            closeScreen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

YearChoice runStartScreen(const std::filesystem::path& folder) {
    frmWelcome w(folder);
    // Form_Load runs before exec so the labels are filled before the screen appears.
    w.Form_Load();
    w.exec();
    // Read after exec returns, by which time one of the close paths has set it.
    const YearChoice c = w.choice();
    switch (c.kind) {
    case YearChoice::Kind::Here:
        startYearHere(c);
        break;
    case YearChoice::Kind::Later: {
        // The later program is resolved inside folder and started with folder as its working
        // directory. A failed start is reported with its year and program name, and the choice is
        // still returned.
        const std::filesystem::path program = folder / c.program;
        if (!plat::ui::launcher().start(program.string(), {}, folder.string()))
            plat::sys::show("לא ניתן להפעיל את התוכנה של שנת " + std::to_string(c.year) + " (" + c.program + ")",
                            "סולרן", plat::sys::Icon::Critical);
        break;
    }
    case YearChoice::Kind::None:
        plat::sys::show("לא נמצא קובץ נתונים של אף שנת מס בתיקיית התוכנה", "סולרן", plat::sys::Icon::Critical);
        break;
    }
    return c;
}

}  // namespace multiyear
