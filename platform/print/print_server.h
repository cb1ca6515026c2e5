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
    // An earlier document of the print command (OneServerVerdict) may still
    // print when the server answers: "nothing was printed" is not said.
    bool earlierMayPrint = false;
};

// The server's queues (kept for the life of a OneServerVerdict once the
// server failed).
Queues queues();

// Sends the drawn document to the queue, waiting at most kServerJobLimit.
// Raises kPrinterError with the server's refusal in the user's words and in
// its own, or PrintServerError when the server does not answer or is gone.
// The job is made held, under a name of its own (the title and a random
// mark), and released only once the server answered for its document: a job
// told not sent never prints; it is left held on a server that stopped
// answering (made by it on waking, when it stopped before it answered for the
// job) and cancelled as soon as that server answers again (while the program
// runs, else by the next program of the family to print or start: the job is
// noted in heldJobsNote() before it is asked for). Only when the server was
// asked to release the job and did not answer is the user told that it did
// not confirm the print and that it may still print when it answers.
void submit(const std::string& queue, const std::filesystem::path& file, const std::string& title);

// At a program's start: the jobs that programs of this machine which have
// ended left held are cancelled in the background, each as soon as its server
// answers and tells that the job under the noted number (or name) is still
// held for good and is the job noted; any other job is left alone.
void cancelJobsLeftHeld();

// The note of the jobs left held: a small file of the user's, made by the
// first job (its folder the user's alone): "$XDG_STATE_HOME/varnel/held-print-jobs",
// else under "~/.local/state". Each line names the job (its number once
// known, and its name), its queue and server, its owner, and the program and
// the machine that made it; a line older than 14 days is let go unfollowed.
// A program that cannot write it keeps its jobs in memory. setHeldJobsNote names another file (tests; empty: the
// default again).
std::filesystem::path heldJobsNote();
void setHeldJobsNote(const std::filesystem::path& file);

// "שגיאת מדפסת: " and the cause, raised as kPrinterError.
[[noreturn]] void printerError(const std::string& why);

}  // namespace plat::print::server
