// The stored columns and the controls of the withholding and payments page.
#include "annual/frame/pages/Tashlumim.h"

namespace annual {

namespace {
// D marks the rows stored in the main details table and D1 the rows kept in the second one; on
// this page only the two per-spouse turnover boxes use D1.
constexpr Stored D = Stored::Details;
constexpr Stored D1 = Stored::Details1;
}  // namespace

const PageTable<Tashlumim>& Tashlumim::table() {
    using P = Tashlumim;
    // The function-local static is built once, on the first call, and is then shared by every
    // Tashlumim object. Each item lists the registered spouse, then the spouse, then the joint
    // total. The three grand totals pass a fifth name that differs from their member name.
    static const PageTable<Tashlumim> t{
        field(&P::N294M, "N294M", D1, Ctl::Amount),
        field(&P::N294F, "N294F", D1, Ctl::Amount),
        field(&P::N294, "N294", D, Ctl::Total),
        field(&P::N042M, "N042M", D, Ctl::Amount),
        field(&P::N042F, "N042F", D, Ctl::Amount),
        field(&P::N042, "N042", D, Ctl::Total),
        field(&P::N040M, "N040M", D, Ctl::Amount),
        field(&P::N040F, "N040F", D, Ctl::Amount),
        field(&P::N040, "N040", D, Ctl::Total),
        field(&P::N043M, "N043M", D, Ctl::Amount),
        field(&P::N043F, "N043F", D, Ctl::Amount),
        field(&P::N043, "N043", D, Ctl::Total),
        field(&P::N041M, "N041M", D, Ctl::Amount),
        field(&P::N041F, "N041F", D, Ctl::Amount),
        field(&P::N041, "N041", D, Ctl::Total),
        field(&P::OdfotM, "OdfotM", D, Ctl::Amount),
        field(&P::OdfotF, "OdfotF", D, Ctl::Amount),
        field(&P::Odfot, "Odfot", D, Ctl::Total),
        field(&P::MikdamotM, "MikdamotM", D, Ctl::Amount),
        field(&P::MikdamotF, "MikdamotF", D, Ctl::Amount),
        field(&P::Mikdamot, "Mikdamot", D, Ctl::Total),
        field(&P::TashlumimM, "TashlumimM", D, Ctl::Amount),
        field(&P::TashlumimF, "TashlumimF", D, Ctl::Amount),
        field(&P::Tashlumim_, "Tashlumim", D, Ctl::Total),
        field(&P::TTLM, "TTLM", D, Ctl::Total, "TashTTLM"),
        field(&P::TTLF, "TTLF", D, Ctl::Total, "TashTTLF"),
        field(&P::TTL, "TTL", D, Ctl::Total, "TashTTL"),
    };
    // The reference points to the static table, so it stays valid for the rest of the program and
    // callers may keep it.
    return t;
}

}  // namespace annual
