/*
 * Helpers act on single controls: they pick a keyboard layout, and they colour a control through
 * its palette for focus (kind 1), error (kind 2) or normal. EnterField combines the focus colours,
 * whole-text selection and a layout change. OpenSite launches the maker address fixed at build
 * time.
 */
#include "betterment/deal/ui/mdlControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "betterment/deal/pages/mdlCommon.h"
#include "platform/ui/launcher.h"

#ifndef VARNEL_MAKER_SITE
// When the build sets no address, the site is empty.
#define VARNEL_MAKER_SITE ""
#endif

namespace betterment::mdlControls {

void SetKeyboardLayout(int n) {
    if (n == 0) mdlCommon::SetKeyboard(mdlCommon::HebrewLayout);
    else if (n == 1) mdlCommon::SetKeyboard(mdlCommon::EnglishLayout);
}

void MarkControl(QWidget* control, int kind) {
    if (!control) return;
    QColor back(Qt::white), fore(Qt::black);
    if (kind == 1) {
        back = QColor(255, 224, 192);
        fore = QColor(0, 0, 255);
    } else if (kind == 2) {
        back = QColor(255, 0, 0);
        fore = QColor(255, 255, 255);
    }
    QPalette p = control->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::ButtonText, fore);
    control->setPalette(p);
    // Without auto-fill, the Window colour would not be painted behind non-edit widgets.
    control->setAutoFillBackground(true);
}

void EnterField(QWidget* control, std::string_view layout) {
    MarkControl(control, 1);
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
    if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit()) c->lineEdit()->selectAll();
    mdlCommon::SetKeyboard(layout);
}

std::string MakerSite() { return VARNEL_MAKER_SITE; }

void OpenSite(QWidget*) {
    const std::string site = MakerSite();
    // An empty address opens nothing.
    if (!site.empty()) plat::ui::launcher().openUrl(plat::ui::webAddress(site));
}

}  // namespace betterment::mdlControls
