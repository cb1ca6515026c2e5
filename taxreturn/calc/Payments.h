// The payments-on-account result page takes the payments input page as it
// stands at the end of a pass: every line of both spouses, the joint column
// and the totals as the page keeps them.
#pragma once

namespace taxreturn {

// Copies the payments from the input page (its joint further payments are
// "Tashlumim_", as a member cannot carry its class's name) to the result page.
template <class Result, class Page>
void CopyPayments(Result& ct, const Page& t) {
    ct.N042M = t.N042M; ct.N042F = t.N042F; ct.N042 = t.N042;
    ct.N040M = t.N040M; ct.N040F = t.N040F; ct.N040 = t.N040;
    ct.N043M = t.N043M; ct.N043F = t.N043F; ct.N043 = t.N043;
    ct.N041M = t.N041M; ct.N041F = t.N041F; ct.N041 = t.N041;
    ct.OdfotM = t.OdfotM; ct.OdfotF = t.OdfotF; ct.Odfot = t.Odfot;
    ct.MikdamotM = t.MikdamotM; ct.MikdamotF = t.MikdamotF; ct.Mikdamot = t.Mikdamot;
    ct.TashlumimM = t.TashlumimM; ct.TashlumimF = t.TashlumimF; ct.Tashlumim = t.Tashlumim_;
    ct.TTLM = t.TTLM; ct.TTLF = t.TTLF; ct.TTL = t.TTL;
}

}  // namespace taxreturn
