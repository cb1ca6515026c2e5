// Credit points that run over months from a date: a new immigrant's and a
// discharged soldier's.
#pragma once

#include <cstdint>

#include "platform/value/value.h"

namespace taxreturn {

// Months 0-17 after the immigration month count 1/4 point each, 18-29 1/6,
// 30-41 1/12; only those in the tax year.
double NekudotOle(plat::Date OleDate, int32_t taxYear);

// 1/12 point for each of the 24 months after the discharge month that falls in
// the tax year; twice that after 24 months of service or more.
double NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths, int32_t taxYear);

}  // namespace taxreturn
