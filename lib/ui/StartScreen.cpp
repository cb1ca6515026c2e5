/*
 * Builds the parts every start screen shares: the caption, the Arial labels and the lower rows.
 * The constructor lays out the initials and an empty column. A subclass fills that column with its
 * own title rows, then calls addStartRows, watchControls and fillStartRows in that order, since
 * the last two use the controls addStartRows creates. A mouse press on the dialog, or any closing
 * key, ends in the subclass's closeScreen.
 */
#include "lib/ui/StartScreen.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>

#include "lib/MadadTable.h"
#include "lib/NameScr.h"
#include "lib/PrintJob.h"
#include "lib/mdlScrMain.h"
#include "lib/ui/TablesUpdate.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

#ifndef VARNEL_MAKER_NAME
// With no maker name defined at build time, the name is empty and startCaption leaves it out.
#define VARNEL_MAKER_NAME ""
#endif

namespace lib::ui {

std::string startCaption(const std::string& program) {
    std::string c = "ג.ט.ק.";
    // Tests the first character, so an empty name adds nothing, not even its space.
    if (*VARNEL_MAKER_NAME) c += std::string(" ") + VARNEL_MAKER_NAME;
    c += " - " + program;
    // The telephone is tested the same way; with no name and no telephone, program "X" gives
    // "ג.ט.ק. - X".
    if (*lib::makerPhone()) c += std::string("          טלפון: ") + lib::makerPhone();
    return c;
}

QFont startFont(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* startLabel(QWidget* parent, const char* name, const std::string& text, double points, bool bold,
                   const char* colour) {
    auto* l = new QLabel(QString::fromStdString(text), parent);
    l->setObjectName(name);
    l->setFont(startFont(points, bold));
    if (colour) l->setStyleSheet(QString("color: %1").arg(colour));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

std::string lastIndexMonth() {
    // Any std::exception while opening or reading the table becomes an empty month, so the start
    // screen still opens, showing the month caption with no month.
    try {
        lib::MadadTable t;
        return t.LastUpdateMonth();
    } catch (const std::exception&) {
        return {};
    }
}

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
QString monthCaption(const std::string& month) { return q("מדדים מעודכנים לחודש " + month); }
}  // namespace

StartScreen::StartScreen(const std::string& caption, QWidget* parent) : QDialog(parent) {
    setObjectName("frmWelcome");
    setWindowTitle(q(caption));
    setLayoutDirection(Qt::RightToLeft);
    setFont(startFont(8.25, false));
    // pxSize turns the twips into pixels, and the dialog cannot be resized.
    setFixedSize(plat::ui::pxSize(kWidthTwips, kHeightTwips));

    // The initials at 150 points are as wide as the window: they take its
    // whole width, and the rows under them keep a margin of their own.
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 8);
    all->setSpacing(4);
    Label1 = startLabel(this, "Label1", "ג.ט.ק.", 150, true, "#0000FF");
    Label1->setAlignment(Qt::AlignCenter);
    // An Ignored width lets the 150-point initials take whatever width the layout gives rather
    // than their text's width, so they cannot push the fixed window wider.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    all->addWidget(Label1);
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(9, 0, 9, 0);
    rows_->setSpacing(4);
    all->addLayout(rows_);
}

void StartScreen::addStartRows(const std::string& site) {
    QVBoxLayout* all = rows_;
    auto* user = new QHBoxLayout;
    user->addWidget(startLabel(this, "Label5", "בשימוש :", 12, true));
    lblUserName = startLabel(this, "lblUserName", "", 12, true);
    // The row keeps the height of one line at its size, whatever the name:
    // the name takes the room left of the caption and no more.
    lblUserName->setWordWrap(true);
    lblUserName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblUserName->setFixedHeight(QFontMetrics(lblUserName->font()).height());
    // Stretch factor 1 gives the name all the width the caption beside it leaves.
    user->addWidget(lblUserName, 1);
    all->addLayout(user);

    cmdEnter = new QPushButton(q("לחץ לכניסה"), this);
    cmdEnter->setObjectName("cmdEnter");
    cmdEnter->setFont(startFont(20.25, true));
    all->addWidget(cmdEnter);

    // The address reads left to right inside the Hebrew line.
    lblSite = startLabel(this, "lblSite", site.empty() ? std::string() : "אתר החברה: " + plat::sys::isolatedPath(site), 12,
                         true, "#0000FF");
    QFont sf = lblSite->font();
    sf.setItalic(true);
    sf.setUnderline(true);
    lblSite->setFont(sf);
    // A Hebrew line: it starts at the window's right edge, as the rows above
    // and below it do, with the address to the left of its caption.
    lblSite->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    lblSite->setCursor(Qt::PointingHandCursor);
    // With no site the label is empty and hidden, and a hidden widget takes no room in the column.
    lblSite->setVisible(!site.empty());
    all->addWidget(lblSite);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(startLabel(this, "Label3", "גירסה :", 8.25, false));
    lblVersion = startLabel(this, "lblVersion", "", 8.25, false);
    bottom->addWidget(lblVersion);
    // The stretch pushes the month and the update button away from the version, to the left edge
    // in this right-to-left dialog.
    bottom->addStretch();
    lblMadadDate = startLabel(this, "lblMadadDate", "", 12, true, "#000080");
    bottom->addWidget(lblMadadDate);
    cmdUpdateMadad = new QPushButton(q("עדכון מדדים"), this);
    cmdUpdateMadad->setObjectName("cmdUpdateMadad");
    cmdUpdateMadad->setFont(startFont(11.25, false));
    cmdUpdateMadad->setStyleSheet("background-color: #C0E0FF");
    bottom->addWidget(cmdUpdateMadad);
    all->addLayout(bottom);
}

void StartScreen::watchControls() {
    // Only direct children that are widgets get the filter. Controls the subclass adds later, or
    // nests inside another widget, are not filtered.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->installEventFilter(this);
    // cmdEnter is null unless addStartRows ran first.
    connect(cmdEnter, &QPushButton::clicked, this, [this] { closeScreen(); });
}

void StartScreen::fillStartRows() {
    lblVersion->setText(q(lib::mdlScrMain::GetVersion(false)));
    lblMadadDate->setText(monthCaption(lastIndexMonth()));
    try {
        lib::NameScr name;
        // A blank stored name opens the name dialog. The name is then read again, so whatever the
        // dialog stored is shown, or nothing after Cancel.
        if (plat::trim(name.UserName()).empty()) name.ShowName();
        showUserName(plat::trim(name.UserName()));
    } catch (const std::exception&) {
        // A name that cannot be read leaves the row empty rather than stopping the start screen.
        lblUserName->clear();
    }
}

void StartScreen::showUserName(const std::string& name) {
    lblUserName->setText(q(name));
    // Fitted in the place the rows give it.
    if (layout()) layout()->activate();
    plat::ui::fitLabel(lblUserName);
}

// The month returned is read after the attempt, so after a failure or a cancel it is still that of
// the tables in force.
void StartScreen::updateTables() { lblMadadDate->setText(monthCaption(updateTablesAndTell(this).month)); }

bool StartScreen::closingKey(const QKeyEvent& e) {
    // Any key that produces text counts, a letter or a space for example. Tab, the arrows and the
    // function keys produce none and fall through to QDialog.
    return !e.text().isEmpty() || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Escape;
}

void StartScreen::keyPressEvent(QKeyEvent* e) {
    if (closingKey(*e)) {
        closeScreen();
        return;
    }
    // Every other key keeps QDialog's own handling.
    QDialog::keyPressEvent(e);
}

// A press of any mouse button on the dialog's own area closes it.
void StartScreen::mousePressEvent(QMouseEvent*) { closeScreen(); }

}  // namespace lib::ui
