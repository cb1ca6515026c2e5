// The print engine of one print job of a return program: the print-job core of
// the family (lib/PrintJob.h) with the return programs' letterhead at the top of
// the first page: the user's name, the print date, the program line with the tax
// year and version, the maker's credit line, the user's texts, a rule and the
// taxpayer's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lib/PrintJob.h"
#include "platform/print/printer.h"
#include "platform/value/value.h"

namespace taxreturn {

class clsPrint : public lib::PrintJob {
public:
    // Today's date for the letterhead's print date; tests fix it.
    using Clock = std::function<plat::Date()>;

    // What the letterhead prints beside the user's texts.
    struct Heading {
        std::string firstName;  // Pratim.FirstNameM
        std::string lastName;   // Pratim.LastNameM
        int32_t year = 0;       // YEARVARNEL
    };

    // A job on the program's current printer, opened by the letterhead (so that
    // a missing printer is reported there). `open` defaults to plat::print::openJob.
    explicit clsPrint(Heading heading, plat::print::JobOpener open = {});
    // Prints on a job the caller opened and keeps alive for the engine's life.
    clsPrint(plat::print::Surface& surface, Heading heading);
    // A job the engine opened and left neither ended nor aborted is aborted.
    ~clsPrint() override;

    void setHeading(Heading heading) { heading_ = std::move(heading); }
    // The document the job prints ("נתוני הדו״ח", "חישוב הדו״ח"), named in
    // its name after the program's year: each printout of one print command
    // is told apart by what it holds.
    void setDocument(std::string document) { document_ = std::move(document); }
    const Heading& heading() const { return heading_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The program line of the letterhead before the tax year: a setting of the
    // program ("תדפיס מסולרן " unless set); with the version after the year in
    // bold, or the year alone in the body's weight.
    static void setProgramLine(std::string text, bool withVersion = true);
    static const std::string& programLine();
    // Whether the taxpayer's name under the rule is bold (the annual return)
    // or in the body's weight (the multi-year edition); 13 points and
    // underlined either way, centred by its width in bold.
    static void setNameBold(bool bold);

    // Sets the page up and prints the letterhead; returns the first free row, or
    // -999 when nothing can be printed (the failure is shown and the job aborted).
    // `Header` is not printed.
    float PrintHeader(const std::string& Header);

protected:
    // "Varnel19 - חישוב הדו״ח" for the computation of 2019 ("Varnel19" with no
    // document named): the job's name in the printer's queue and of its PDF file.
    std::string jobName() const override;

private:
    void printHeaderSteps();

    Heading heading_;
    std::string document_;
    Clock clock_;
};

using lib::creditLine;
using lib::makerPhone;

// How the return programs tell an error of a printout that is not told by its
// cause alone: a numbered error after its number ("482: ..."), any other by
// its words.
std::string printFailureText(const std::exception& e);

}  // namespace taxreturn
