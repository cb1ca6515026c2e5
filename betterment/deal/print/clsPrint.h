// The print engine of the betterment-tax program: one object per print job,
// over the family's print-job core (lib/PrintJob.h). It adds the program's
// letterhead, keeps its own current row in double precision (compared with the
// foot margin in single precision) and builds the purchase-value table of one
// purchase for the computation's printout and the attachment.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "betterment/deal/records/Rechisha.h"
#include "lib/PrintJob.h"
#include "platform/print/printer.h"
#include "platform/value/value.h"

namespace betterment {

class clsPrint : public lib::PrintJob {
public:
    using Clock = std::function<plat::Date()>;

    // A job on the program's current printer, opened by the letterhead. The
    // letterhead's title begins with `dealName`.
    explicit clsPrint(std::string dealName = {}, plat::print::JobOpener open = {});
    // Prints on a job the caller opened and keeps alive for the engine's life.
    clsPrint(plat::print::Surface& surface, std::string dealName);
    ~clsPrint() override;

    // The current row, in rows from the top of the printable area.
    double CurrY = 0;

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Sets the printer up and prints the letterhead with the title
    // "<deal name> - <Header>"; returns the first free row, or -999 when nothing
    // can be printed (the failure has been shown and the job aborted).
    double PrintHeader(const std::string& Header);
    // "- n -" at the foot; ends the document (returns 0) or goes on to a new
    // page: returns the row to go on at there (2, or below a heading that
    // moved there with its first row; lib::PrintJob::Heading).
    double PrintEndPage(bool IsEndDoc) { return IsEndDoc ? lib::PrintJob::PrintEndPage(true) : endPageAt(CurrY); }
    void PrintLine(double X1, double Y1, double X2, double Y2, int16_t LineWidth);
    // The text at column CurrX of row CurrY; CurrY stays.
    void PrintString(double CurrX, const std::string& StrLine, bool isBold);
    // A caption that introduces the rows under it, at row CurrY: printed as a
    // heading, it goes over with the first row under it.
    void PrintCaption(double CurrX, const std::string& StrLine, bool isBold);
    // The text at column CurrX from row CurrY on, broken at its blanks into
    // lines of at most `room` columns, a row each (a word longer than that is
    // broken between its characters); CurrY stays. Returns the rows it took,
    // at least one.
    int PrintWrapped(double CurrX, const std::string& StrLine, bool isBold, double room);
    using lib::PrintJob::WrappedRows;
    // The text at column CurrX of row CurrY fitted to its column as every
    // printout of the family fits it (lib::PrintJob::PrintFitted): smaller
    // where it takes more than `room` columns, over more lines where even the
    // smallest print does not fit; CurrY stays. Returns the rows it took, at
    // least one (FittedRows tells them beforehand).
    int PrintFitted(double CurrX, const std::string& StrLine, bool isBold, double room);
    // Moves CurrY on; a row beyond ScaleHeight - 5 starts a new page at row 2.
    void NextLine(double Lines);
    // Ends the page now when the next `Lines` lines would not all stand above
    // its foot, so that a heading goes to the page of its table.
    void KeepTogether(double Lines);

    // A job that failed in the middle: nothing of it is sent to the printer.
    void Abort() { abandon(); }

protected:
    // The document's file (on the PDF printer) is named like its printed
    // title: "<deal name> - <document>", e.g. "... - פרטי העיסקה".
    std::string jobName() const override;

private:
    void printHeaderSteps(const std::string& Header);

    std::string dealName_;
    std::string header_;
    Clock clock_;
};

// The rows of a purchase-value table in the order built; the heads, the
// section-39 title and the balance also by their keys.
class NikuyLines {
public:
    void add(NikuyLine row, const std::string& key = {});
    void removeLast();
    const std::vector<NikuyLine>& rows() const { return rows_; }
    size_t size() const { return rows_.size(); }
    const NikuyLine& operator[](size_t i) const { return rows_.at(i); }
    bool has(const std::string& key) const { return keys_.count(key) != 0; }
    // The row of that key (error 5 when there is none).
    const NikuyLine& item(const std::string& key) const;

private:
    std::vector<NikuyLine> rows_;
    std::map<std::string, size_t> keys_;
};

// The purchase-value table of purchase pRCS (1 to 3, else error 9) from its
// computed record, worded for the computation's printout (isNispah false) or
// for the attachment (true). `saleDate` chooses the index head, `rechishaCnt`
// is the number of purchases of the deal.
NikuyLines FillNikuim(const clsRechisha& R, int pRCS, bool isNispah, plat::Date saleDate, int rechishaCnt);

// Amounts as printed: the minus sign after the digits, zero printed.
std::string PrintAmount(double amount, int decimals);
// "dd/mm/yyyy", the empty date mask for no date.
std::string PrintDate(plat::Date d);

}  // namespace betterment
