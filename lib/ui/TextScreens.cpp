/*
 * Builds the two text-entry dialogs at fixed twip positions and stores their text through the
 * library. frmName saves the trimmed name, and frmPnia saves the cover letter with carriage-return
 * and line-feed line ends. Each save writes first and accepts only if the write did not throw. On
 * a failure the user is warned and the dialog stays open with its text. Cancel rejects without
 * writing anything.
 */
#include "lib/ui/TextScreens.h"
#include "platform/sys/errors.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/ui/DialogLook.h"
#include "platform/sys/messages.h"
#include "platform/ui/form.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {

using plat::ui::Colour;
constexpr Colour kDarkRed = 0x800000;
constexpr Colour kGreen = 0x008000;
constexpr Colour kGrey = 0xC0C0C0;

QPushButton* button(QWidget* parent, const QString& caption, int l, int t, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(arial(12, true));
    // Without auto-default, a button that takes focus does not become the Enter target; only a
    // button made default explicitly takes Enter.
    b->setAutoDefault(false);
    // Left, top, width and height are given in the same twip units as the dialogs' fixed sizes.
    placeTw(b, l, t, w, h);
    return b;
}

// A text that could not be stored: the user is told, and the screen stays open
// with the text so that nothing typed is lost.
void reportNotSaved(const char* what, const std::exception& e, const char* title) {
    // The message comes first, then plat::sys::describe's text for the exception on a second line.
    plat::sys::show(std::string(what) + "\n" + plat::sys::describe(e), title,
                    plat::sys::Icon::Warning);
}

}  // namespace

// ---- the user's name ------------------------------------------------------------

frmName::frmName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmName"));
    setWindowTitle(QStringLiteral("ג.ט.ק. - שם משתמש"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(plat::ui::pxSize(5970, 2025));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, plat::ui::qcolour(kGrey));
    setPalette(pal);
    // Makes the dialog paint the grey Window colour set in its palette above.
    setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("הכנס שם משתמש"), this);
    label->setObjectName(QStringLiteral("Label5"));
    label->setFont(arial(12, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setForeground(label, kDarkRed);
    placeTw(label, 3990, 240, 1785, 285);

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setFont(arial(12, true));
    txtName_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QPalette white = txtName_->palette();
    // A white Base keeps the entry box white on the grey dialog.
    white.setColor(QPalette::Base, Qt::white);
    txtName_->setPalette(white);
    placeTw(txtName_, 120, 720, 5655, 420);

    cmdOK_ = button(this, QStringLiteral("אישור"), 120, 1320, 1095, 495);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);  // Enter presses it
    cmdExit_ = button(this, QStringLiteral("ביטול"), 1320, 1320, 1095, 495);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));

    connect(cmdOK_, &QPushButton::clicked, this, &frmName::save);
    // Cancel closes without calling NameScr::SaveName.
    connect(cmdExit_, &QPushButton::clicked, this, &QDialog::reject);
    // Tab moves from the name box to OK, then to Cancel.
    setTabOrder(txtName_, cmdOK_);
    setTabOrder(cmdOK_, cmdExit_);
    txtName_->setFocus();
    // In a face wider than the one the dialog was drawn for, the caption is
    // drawn smaller rather than cut.
    plat::ui::fitLabels(this);
}

void frmName::save() {
    try {
        // The name is stored trimmed, so a name of blanks only is stored empty, and the start
        // screen will ask for it again.
        NameScr::SaveName(plat::trim(txtName_->text().toStdString()));
    } catch (const std::exception& e) {
        reportNotSaved("לא ניתן לשמור את שם המשתמש.", e, "ג.ט.ק. - שם משתמש");
        return;
    }
    // Reached only when SaveName returned without throwing.
    accept();
}

// ---- the cover letter ---------------------------------------------------------

frmPnia::frmPnia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPnia"));
    fixedDialog(this, QStringLiteral("עדכון נוסח פניה"), 5595, 3585);

    auto* head = new QLabel(QStringLiteral("רשום נוסח פניה שיופיע בתחילת התדפיס"), this);
    head->setObjectName(QStringLiteral("Label1(0)"));
    head->setFont(arial(12, true));
    head->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setForeground(head, kDarkRed);
    placeTw(head, 1200, 120, 4215, 255);

    txtPnia_ = new QPlainTextEdit(this);
    txtPnia_->setObjectName(QStringLiteral("txtPnia"));
    txtPnia_->setFont(arial(11.25, false));
    // Tab moves focus out of the box instead of typing a tab character into the letter.
    txtPnia_->setTabChangesFocus(true);
    // Every line of the letter reads right to left from the box's right edge,
    // as it prints, whatever its first letter (a date, a number, a Latin name).
    QTextOption opt = txtPnia_->document()->defaultTextOption();
    opt.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    opt.setTextDirection(Qt::RightToLeft);
    txtPnia_->document()->setDefaultTextOption(opt);
    placeTw(txtPnia_, 120, 480, 5295, 1575);

    auto* frame = new QGroupBox(this);
    placeTw(frame, 120, 2160, 5295, 615);
    // Parented to the group box, so its position is measured from the frame's corner.
    auto* note = new QLabel(QStringLiteral("נוסח הפניה יישמר לתדפיסים הבאים וניתן לשנותו במסך זה"), frame);
    note->setObjectName(QStringLiteral("Label1(1)"));
    note->setFont(arial(9.75, false));
    note->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setForeground(note, kGreen);
    placeTw(note, 480, 240, 4695, 255);

    cmdSave_ = button(this, QStringLiteral("שמור"), 120, 2880, 1095, 615);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = button(this, QStringLiteral("ביטול"), 1320, 2880, 1095, 615);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // No caption; the trash icon alone marks the button.
    cmdDelPnia_ = button(this, QString(), 3840, 2880, 1575, 615);
    cmdDelPnia_->setObjectName(QStringLiteral("cmdDelPnia"));
    cmdDelPnia_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmdDelPnia_->setIconSize(QSize(24, 24));

    connect(cmdSave_, &QPushButton::clicked, this, &frmPnia::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Only the box is emptied; nothing is stored unless Save follows.
    connect(cmdDelPnia_, &QPushButton::clicked, this, [this] {
        txtPnia_->clear();
        txtPnia_->setFocus();
    });
    txtPnia_->setFocus();
    // As on the name screen: a caption wider than its place in the face at
    // hand is drawn smaller rather than cut.
    plat::ui::fitLabels(this);
}

void frmPnia::setText(const std::string& text) {
    QString t = QString::fromStdString(text);
    // The stored text uses CRLF and the box uses LF, so "a\r\nb" shows as two lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtPnia_->setPlainText(t);
}

std::string frmPnia::text() const {
    QString t = txtPnia_->toPlainText();
    // Each LF becomes CRLF, so the box's "a\nb" comes back as "a\r\nb", the form setText accepts.
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t.toStdString();
}

void frmPnia::save() {
    try {
        // text() supplies the CRLF form, so the stored letter keeps the line ends it was loaded
        // with.
        PniaScr::SavePnia(text());
    } catch (const std::exception& e) {
        reportNotSaved("לא ניתן לשמור את נוסח הפניה.", e, "עדכון נוסח פניה");
        return;
    }
    accept();
}

}  // namespace lib::ui
