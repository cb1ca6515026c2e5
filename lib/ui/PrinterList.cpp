/*
 * Asks for the machine's printers once, at construction, and keeps them in printers_ in list
 * order, so a list index is also an index into printers_. A last line that cannot be chosen may
 * follow them when the server gave a fault. chosen() maps the current index back to a PrinterInfo,
 * and both clicked() and makeCurrent() go through it.
 */
#include "lib/ui/PrinterList.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

#include "platform/sys/path_text.h"
#include "platform/ui/ui.h"

namespace lib::ui {

PrinterList::PrinterList(QComboBox* list, QLabel* port) : list_(list), port_(port) {
    plat::print::MachinePrinters machine = plat::print::machinePrinters();
    printers_ = std::move(machine.printers);
    serverFault_ = machine.serverFault;
    for (const auto& p : printers_) list_->addItem(plat::ui::qs(p.deviceName));
    if (!serverFault_.empty()) {
        // The list says why the machine's printers are missing from it, on a
        // line of its own after the printers that cannot be chosen.
        list_->addItem(plat::ui::qs(unlistedText()));
        // A QStandardItemModel (a QComboBox's default model) is what lets a line be disabled; the
        // fault line is the last one, at count() - 1.
        if (auto* model = qobject_cast<QStandardItemModel*>(list_->model()))
            if (QStandardItem* line = model->item(list_->count() - 1)) line->setFlags(Qt::NoItemFlags);
    }
    // With current at -1 or on the fault line, chosen() is null, so the port label shows the fault
    // or keeps its own text.
    list_->setCurrentIndex(machine.current);
    if (const auto* p = chosen())
        port_->setText(shownPort(p->port));
    else if (!serverFault_.empty())
        port_->setText(plat::ui::qs(unlistedText()));
}

std::string PrinterList::unlistedText() const { return "אין רשימת מדפסות: " + serverFault_; }

QString PrinterList::shownPort(const std::string& port) {
    return plat::ui::qs(plat::sys::isolatedPath(port));
}

const plat::print::PrinterInfo* PrinterList::chosen() const {
    const int n = list_->currentIndex();
    // The fault line sits at index printers_.size(), so this bound rejects it too: with 3
    // printers, index 3 gives null.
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
