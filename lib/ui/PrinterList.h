// The printer part of a print dialog, in every program of the family: the
// machine's printers in a list with the chosen one's port beside it.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "platform/print/printer.h"

class QComboBox;
class QLabel;

namespace lib::ui {

class PrinterList {
public:
    // Fills `list` with the machine's printers in the system's order and
    // selects the program's printer (with equal names, the last of them),
    // showing its port in `port`; with none selected `port` keeps its text.
    PrinterList(QComboBox* list, QLabel* port);

    // The list was clicked: the chosen printer's port is shown.
    void clicked();
    // The chosen printer; null when none is chosen.
    const plat::print::PrinterInfo* chosen() const;
    // Makes the chosen printer the program's printer for the rest of the run;
    // false (and nothing changes) when none is chosen.
    bool makeCurrent() const;

    // A port as the dialog shows it: a device address or a folder reads left
    // to right as a path does ("/home/user/Documents"), inside the
    // right-to-left dialog too.
    static QString shownPort(const std::string& port);

private:
    QComboBox* list_;
    QLabel* port_;
    std::vector<plat::print::PrinterInfo> printers_;
};

}  // namespace lib::ui
