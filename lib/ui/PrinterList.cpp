#include "lib/ui/PrinterList.h"

#include <QComboBox>
#include <QLabel>

#include "platform/sys/path_text.h"
#include "platform/ui/ui.h"

namespace lib::ui {

PrinterList::PrinterList(QComboBox* list, QLabel* port) : list_(list), port_(port) {
    const std::string current = plat::print::currentPrinter().deviceName;
    printers_ = plat::print::printers();
    int selected = -1;
    for (size_t n = 0; n < printers_.size(); ++n) {
        list_->addItem(plat::ui::qs(printers_[n].deviceName));
        if (printers_[n].deviceName == current) selected = static_cast<int>(n);
    }
    list_->setCurrentIndex(selected);
    if (selected >= 0) port_->setText(shownPort(printers_[static_cast<size_t>(selected)].port));
}

QString PrinterList::shownPort(const std::string& port) {
    return plat::ui::qs(plat::sys::isolatedPath(port));
}

const plat::print::PrinterInfo* PrinterList::chosen() const {
    const int n = list_->currentIndex();
    if (n < 0 || static_cast<size_t>(n) >= printers_.size()) return nullptr;
    return &printers_[static_cast<size_t>(n)];
}

void PrinterList::clicked() {
    if (const auto* p = chosen()) port_->setText(shownPort(p->port));
}

bool PrinterList::makeCurrent() const {
    const auto* p = chosen();
    if (!p) return false;
    plat::print::setCurrentPrinter(p->deviceName);
    return true;
}

}  // namespace lib::ui
