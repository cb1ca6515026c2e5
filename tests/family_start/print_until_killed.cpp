// A program in the middle of a print: opens a job on the printer named first,
// prints a page and starts a second, makes the file named second to say so,
// and waits there until it is killed.
#include <QGuiApplication>

#include <fstream>
#include <unistd.h>

#include "platform/print/printer.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QGuiApplication app(argc, argv);
    plat::print::setCurrentPrinter(argv[1]);
    auto job = plat::print::openJob("דו\"ח 2019 - חישוב המס");
    job->setRightToLeft(true);
    job->printText(5, 5, "ישראל ישראלי, ת.ז. 123456782: הכנסה חייבת 182,400");
    job->newPage();
    job->printText(5, 5, "עמוד 2");
    std::ofstream(argv[2]) << "printing";
    for (;;) ::pause();
}
