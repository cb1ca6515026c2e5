// A program in the middle of a print: opens a job on the printer named first,
// prints some pages and starts another, makes the file named second to say so,
// and waits there until it is killed.
#include <QGuiApplication>

#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/print/printer.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QGuiApplication app(argc, argv);
    plat::print::setCurrentPrinter(argv[1]);
    auto job = plat::print::openJob("דו\"ח 2019 - חישוב המס");
    job->setRightToLeft(true);
    // Pages enough that some of them are on the disk already.
    for (int page = 1; page <= 20; ++page) {
        for (int row = 2; row < 60; ++row)
            job->printText(5, row, "ישראל ישראלי, ת.ז. 123456782, עמוד " + std::to_string(page) + " שורה " +
                                       std::to_string(row) + ": הכנסה חייבת 182,400");
        job->newPage();
    }
    std::ofstream(argv[2]) << "printing";
    for (;;) ::pause();
}
