// The stored columns, controls and years of the fields of frmTashlumim.
#include "multiyear/frame/Tashlumim.h"

namespace multiyear {

// Lists every field of page 8 with its control name and kind. The row totals and the three payment
// totals are marked Total, and N043's three fields exist from 2003.
const YearTable<Tashlumim>& Tashlumim::table() {
    using P = Tashlumim;
    // Built once, on the first call.
    static const YearTable<Tashlumim> t{
        row(&P::N294, "N294", Ctl::Amount),
        row(&P::N042M, "N042M", Ctl::Amount),
        row(&P::N042F, "N042F", Ctl::Amount),
        row(&P::N042, "N042", Ctl::Total),
        row(&P::N040M, "N040M", Ctl::Amount),
        row(&P::N040F, "N040F", Ctl::Amount),
        row(&P::N040, "N040", Ctl::Total),
        row(&P::N043M, "N043M", Ctl::Amount, FromYear(2003), {"lblDet(13)"}),
        row(&P::N043F, "N043F", Ctl::Amount, FromYear(2003)),
        row(&P::N043, "N043", Ctl::Total, FromYear(2003), {"Label35(8)"}),
        row(&P::N041M, "N041M", Ctl::Amount),
        row(&P::N041F, "N041F", Ctl::Amount),
        row(&P::N041, "N041", Ctl::Total),
        row(&P::OdfotM, "OdfotM", Ctl::Amount),
        row(&P::OdfotF, "OdfotF", Ctl::Amount),
        row(&P::Odfot, "Odfot", Ctl::Total),
        row(&P::MikdamotM, "MikdamotM", Ctl::Amount),
        row(&P::MikdamotF, "MikdamotF", Ctl::Amount),
        row(&P::Mikdamot, "Mikdamot", Ctl::Total),
        row(&P::TashlumimM, "TashlumimM", Ctl::Amount),
        row(&P::TashlumimF, "TashlumimF", Ctl::Amount),
        row(&P::Tashlumim_, "Tashlumim", Ctl::Total, AllYears, {}, "Tashlumim"),
        row(&P::TTLM, "TTLM", Ctl::Total, AllYears, {}, "TashTTLM"),
        row(&P::TTLF, "TTLF", Ctl::Total, AllYears, {}, "TashTTLF"),
        row(&P::TTL, "TTL", Ctl::Total, AllYears, {}, "TashTTL"),
        row(&P::N277, "N277", Ctl::Text),
        row(&P::N278, "N278", Ctl::Text),
        row(&P::Bank, "Bank", Ctl::Text),
    };
    return t;
}

}  // namespace multiyear
