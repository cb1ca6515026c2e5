// The print server as the printers see it: its queues, and the submission of
// a job to one of them. Every call to the server runs on a thread of its own
// with its own connection and a deadline (kServerAnswerLimit for the queues,
// kServerJobLimit for a job); the calling thread waits for it at most that
// long, telling the wait as it goes (plat::sys::AnswerWait), so that a server
// that hangs never freezes a window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace plat::print::server {

// Why the server's queues are not known.
enum class Fault {
    None,
    Gone,     // not running: nothing takes the connection
    Silent,   // connected, but no answer within the limit
    Refused,  // it answered with an error of its own
};

struct Queues {
    std::vector<PrinterInfo> queues;  // in the system's order
    std::string defaultQueue;         // the system's default queue; empty when none
    Fault fault = Fault::None;
    std::string why;       // the fault in the user's words, naming the server
    std::string shortWhy;  // the same without the server's address, for a dialog
};

// The server's queues (kept for the life of a OneServerVerdict once the
// server failed).
Queues queues();

// Sends the drawn document to the queue, waiting at most kServerJobLimit.
// Raises kPrinterError with the server's refusal in the user's words and in
// its own, or PrintServerError when the server does not answer or is gone;
// nothing of the job is left on the server then as far as it can be taken back.
void submit(const std::string& queue, const std::filesystem::path& file, const std::string& title);

// "שגיאת מדפסת: " and the cause, raised as kPrinterError.
[[noreturn]] void printerError(const std::string& why);

}  // namespace plat::print::server
