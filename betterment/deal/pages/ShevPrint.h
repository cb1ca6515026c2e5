// The deal's input printout: each page's section printed on the running print
// job, and the job itself (letterhead, the pages, the foot of the last page).
#pragma once

#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/IS3.h"
#include "betterment/deal/pages/IS4.h"
#include "betterment/deal/print/clsPrint.h"

namespace betterment {

inline constexpr const char* kHafkaaCaption = "הפקעה/מלכ\"ר";

void PrintIS2(const IS2Data& p, clsPrint& prn);
void PrintIS3(const IS3Data& p, clsPrint& prn);
void PrintIS4(const IS4Data& p, clsPrint& prn);

// The print engine of the running input printout (null outside one).
clsPrint* DealPrinter();
class DealPrinterScope {
public:
    explicit DealPrinterScope(clsPrint& p);
    ~DealPrinterScope();
    DealPrinterScope(const DealPrinterScope&) = delete;
    DealPrinterScope& operator=(const DealPrinterScope&) = delete;

private:
    clsPrint* previous_;
};

}  // namespace betterment
