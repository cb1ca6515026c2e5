// The view of a tax year that the national-insurance page asks the running
// program for when it prints; the computation never prints, so the tests'
// program knows no year. Weak: a result library that defines it wins.
#include "platform/value/value.h"
#include "taxreturn/results/ResultYear.h"

__attribute__((weak)) taxreturn::ResultYear taxreturn::programResultYear(int32_t year) {
    plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
}
