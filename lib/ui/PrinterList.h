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
    // When the print server cannot tell its printers (it does not answer, or
    // is not running), a last line that cannot be chosen says so, and so
    // does `port` while no printer is selected. The server is asked once,
    // for a few seconds at most (plat::print::kServerAnswerLimit).
    PrinterList(QComboBox* list, QLabel* port);

    // The list was clicked: the chosen printer's port is shown.
    void clicked();
    // The chosen printer; null when none is chosen.
    const plat::print::PrinterInfo* chosen() const;
    // Makes the chosen printer the program's printer for the rest of the run;
    // false (and nothing changes) when none is chosen.
    bool makeCurrent() const;
    // Why the machine's printers are not listed, in the user's words; empty
    // when the print server told them.
    const std::string& serverFault() const { return serverFault_; }

    // A port as the dialog shows it: a device address or a folder reads left
    // to right as a path does ("/home/user/Documents"), inside the
    // right-to-left dialog too.
    static QString shownPort(const std::string& port);

private:
    std::string unlistedText() const;

    QComboBox* list_;
    QLabel* port_;
    std::vector<plat::print::PrinterInfo> printers_;
    std::string serverFault_;
};

}  // namespace lib::ui
