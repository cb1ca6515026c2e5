#include "multiyear/frame/ui/frmWelcome.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "lib/NameScr.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/StartScreen.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "platform/ui/ui.h"
#include "taxreturn/ui/FieldChecks.h"

namespace multiyear {

using lib::ui::startLabel;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string frmWelcome::Caption() { return lib::ui::startCaption("סולרן"); }

frmWelcome::frmWelcome(std::filesystem::path folder, QWidget* parent) : QDialog(parent), folder_(std::move(folder)) {
    setObjectName("frmWelcome");
    setWindowTitle(q(Caption()));
    setLayoutDirection(Qt::RightToLeft);
    setFont(lib::ui::startFont(8.25, false));

    auto* all = new QVBoxLayout(this);
    auto* logo = startLabel(this, "Label1", "ג.ט.ק.", 72, true, "#0000FF");
    logo->setAlignment(Qt::AlignCenter);
    all->addWidget(logo);

    auto* product = new QHBoxLayout;
    product->addStretch();
    product->addWidget(startLabel(this, "Label2", "סולרן ", 36, true, "#800000"));
    product->addWidget(startLabel(this, "Label4", "לשנת", 20.25, true, "#800000"));
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName("cmbYear");
    cmbYear->setEditable(false);
    cmbYear->setFont(lib::ui::startFont(20.25, true));
    cmbYear->setStyleSheet("color: #800000");
    product->addWidget(cmbYear);
    product->addStretch();
    all->addLayout(product);

    auto* user = new QHBoxLayout;
    user->addWidget(startLabel(this, "Label5", "בשימוש :", 12, true));
    lblUserName = startLabel(this, "lblUserName", "", 12, true);
    user->addWidget(lblUserName, 1);
    all->addLayout(user);

    cmdEnter = new QPushButton(q("לחץ לכניסה"), this);
    cmdEnter->setObjectName("cmdEnter");
    cmdEnter->setFont(lib::ui::startFont(20.25, true));
    all->addWidget(cmdEnter);

    const std::string site = taxreturn::mdlFunction::MakerSite();
    // The address reads left to right inside the Hebrew line.
    lblSite = startLabel(this, "lblSite", site.empty() ? std::string() : "אתר החברה: " + plat::ui::leftToRight(site), 12, true,
                    "#0000FF");
    QFont sf = lblSite->font();
    sf.setItalic(true);
    sf.setUnderline(true);
    lblSite->setFont(sf);
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->setVisible(!site.empty());
    all->addWidget(lblSite);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(startLabel(this, "Label3", "גירסה :", 8.25, false));
    lblVersion = startLabel(this, "lblVersion", "", 8.25, false);
    bottom->addWidget(lblVersion);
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
}

void frmWelcome::Form_Load() {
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

void frmWelcome::Form_Activate() {
    const auto r = preparation_.runOnce(folder_);
    if (!r) return;
    cmbYear->clear();
    for (const auto& y : r->years) cmbYear->addItem(q(y));
    if (cmbYear->count() > 0) cmbYear->setCurrentIndex(0);
}

void frmWelcome::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The preparation runs once the screen is on view, before the user chooses.
    QTimer::singleShot(0, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Form_Activate();
        QApplication::restoreOverrideCursor();
    });
}

void frmWelcome::cmdUpdateMadad_MouseDown() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        lib::ui::runTablesUpdate(this);
    } catch (...) {
        // a failed update keeps the tables in force
    }
    const std::string month = lib::ui::lastIndexMonth();
    QApplication::restoreOverrideCursor();
    plat::sys::msgBox("טבלאות מדדים וסכומים מעודכנות לחודש " + month, "עדכון מדדים", plat::sys::Icon::Information);
    lblMadadDate->setText(q("מדדים מעודכנים לחודש " + month));
}

void frmWelcome::closeScreen() {
    if (closing_) return;
    closing_ = true;
    choice_ = chooseYear(cmbYear->currentText().toStdString());
    accept();
}

void frmWelcome::done(int r) {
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
        if (!k->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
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

YearChoice runStartScreen(const std::filesystem::path& folder) {
    frmWelcome w(folder);
    w.Form_Load();
    w.exec();
    const YearChoice c = w.choice();
    switch (c.kind) {
    case YearChoice::Kind::Here:
        startYearHere(c);
        break;
    case YearChoice::Kind::Later: {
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
