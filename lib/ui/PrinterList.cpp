#include "lib/ui/PrinterList.h"

#include <QComboBox>
#include <QLabel>

#include "platform/ui/ui.h"

namespace lib::ui {

PrinterList::PrinterList(QComboBox* list, QLabel* port) : list_(list), port_(port) {
    // A port is a device or folder name written left to right ("/home/user/Documents"):
    // inside the right-to-left dialog it would read with its slashes at the wrong end.
    // It stays beside its caption, on the right.
    port_->setLayoutDirection(Qt::LeftToRight);
    port_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const std::string current = plat::print::currentPrinter().deviceName;
    printers_ = plat::print::printers();
    int selected = -1;
    for (size_t n = 0; n < printers_.size(); ++n) {
        list_->addItem(plat::ui::qs(printers_[n].deviceName));
        if (printers_[n].deviceName == current) selected = static_cast<int>(n);
    }
    list_->setCurrentIndex(selected);
    if (selected >= 0) port_->setText(plat::ui::qs(printers_[static_cast<size_t>(selected)].port));
}

const plat::print::PrinterInfo* PrinterList::chosen() const {
    const int n = list_->currentIndex();
    if (n < 0 || static_cast<size_t>(n) >= printers_.size()) return nullptr;
    return &printers_[static_cast<size_t>(n)];
}

void PrinterList::clicked() {
    if (const auto* p = chosen()) port_->setText(plat::ui::qs(p->port));
}

bool PrinterList::makeCurrent() const {
    const auto* p = chosen();
    if (!p) return false;
    plat::print::setCurrentPrinter(p->deviceName);
    return true;
}

}  // namespace lib::ui
