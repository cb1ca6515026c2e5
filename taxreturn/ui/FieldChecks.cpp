#include "taxreturn/ui/FieldChecks.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <string_view>

#include "taxreturn/pages/mdlFunction.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/launcher.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/ui.h"

#ifndef VARNEL_MAKER_SITE
#define VARNEL_MAKER_SITE ""
#endif

namespace taxreturn::mdlFunction {

namespace {

const char* const kTitle = "סולרן";

bool& closesPrintDialog() {
    static bool on = true;
    return on;
}

// A bad field is reported over the page, never behind the print dialog.
void closePrintDialog() {
    if (!closesPrintDialog()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPrint") && w->isVisible()) w->close();
}

bool fieldCheck(plat::ui::MaskedEdit& box, bool (*valid)(std::string_view), const char* message) {
    // The text as typed: the display format must not turn a bad entry (".5" in
    // a count box) into a good one before it is tested.
    if (valid(box.rawText().toStdString())) {
        box.setBoxText(box.formattedText());
        return true;
    }
    closePrintDialog();
    // The keyboard back in the box after the message, the box entered with
    // its refused text selected whole.
    plat::ui::refuse(&box, [&] { plat::sys::show(message, kTitle, plat::sys::Icon::Warning); });
    return false;
}

}  // namespace

bool IsFormDate(std::string_view text) { return IsBlank(text) || plat::ui::MaskedEdit::isHeldDate(text); }

void setChecksClosePrintDialog(bool on) { closesPrintDialog() = on; }

bool CheckSum(plat::ui::MaskedEdit& box) { return fieldCheck(box, &IsSum, "סכום לא חוקי"); }
bool CheckNumber(plat::ui::MaskedEdit& box) { return fieldCheck(box, &IsNumber, "מספר לא חוקי"); }
bool CheckDate(plat::ui::MaskedEdit& box) { return fieldCheck(box, &IsFormDate, "תאריך לא חוקי"); }
bool CheckRate(plat::ui::MaskedEdit& box) { return fieldCheck(box, &IsRate, "שיעור לא חוקי (מ 0 עד 100)"); }

void ShowMsg(const std::string& text) { plat::sys::show(text, kTitle, plat::sys::Icon::Warning); }

void ShowLabel(QLabel& label, int16_t top, bool visible, const std::string& caption) {
    if (!visible) {
        label.hide();
        return;
    }
    label.move(label.x(), plat::ui::px(top));
    if (caption != "NONE") label.setText(QString::fromStdString(caption));
    label.show();
}

std::string MakerSite() { return VARNEL_MAKER_SITE; }

void OpenSite(QWidget* owner) {
    (void)owner;  // the browser opens on its own
    try {
        plat::ui::launcher().openUrl(plat::ui::webAddress(MakerSite()));
    } catch (...) {
        // a failing desktop is not reported
    }
}

}  // namespace taxreturn::mdlFunction
