/*
 * Computes totals from the label texts that are shown: pages register their captions under codes,
 * and the fixed totals add or subtract the registered values by a table of signed terms. Each
 * result is formatted as an amount text, and any unreadable or non-finite value turns the result
 * into one of two error texts instead of passing the failure on.
 */
#include "form6111/core/cTTLS.h"

#include <cmath>
#include <utility>

#include "form6111/core/mdlFemtar.h"
#include "platform/value/value.h"

namespace form6111 {
namespace {

struct Term {
    const char* code;
    int sign;
};

// CalcTTL skips codes that are not registered; "100" only mirrors whatever is registered under
// "6666", not a computed total, so "6666" must be registered first.
const std::vector<Term>* formula(std::string_view code) {
    static const std::map<std::string, std::vector<Term>, std::less<>> formulas{
        {"6666", {{"1000", 1}, {"1300", -1}, {"2000", -1}, {"3000", -1}, {"3500", -1}, {"5000", -1},
                  {"5100", 1}, {"5200", 1}, {"5300", -1}, {"5500", 1}}},
        {"100", {{"6666", 1}}},
        {"7000", {{"7100", 1}, {"7200", 1}, {"7300", 1}, {"7400", 1}, {"7600", 1}, {"7700", 1}, {"7800", 1}}},
        {"8888", {{"7000", 1}, {"8000", 1}, {"8200", 1}, {"8300", 1}, {"8400", 1}, {"8500", 1}, {"8600", 1}}},
        {"9000", {{"9100", 1}, {"9200", 1}, {"9400", 1}, {"9500", 1}}},
        {"9999", {{"9000", 1}, {"9600", 1}, {"9700", 1}, {"9800", 1}, {"9900", 1}}},
    };
    const auto it = formulas.find(code);
    return it == formulas.end() ? nullptr : &it->second;
}

// A shown amount read as a number; a text that is none raises.
double readShown(const std::string& text) {
    const auto v = ReadAmount(text);
    if (!v) plat::raise(plat::ErrTypeMismatch);
    return *v;
}

std::string sumText(double sum) {
    if (!std::isfinite(sum)) plat::raise(plat::ErrOverflow);
    return AmountText(sum);
}

}  // namespace

void cTTLS::SubTTL(const std::string& code, const std::string& caption) {
    // A blank caption is kept as the number 0, so value reports "0" for it and the sums add it
    // without reading any text.
    if (caption.empty()) ttls_[code] = 0.0;
    else ttls_[code] = caption;
}

std::string cTTLS::value(const std::string& code) const {
    const auto it = ttls_.find(code);
    if (it == ttls_.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return "0";
}

std::string cTTLS::CalcTTL(const std::string& code) const {
    const auto* terms = formula(code);
    if (!terms) return {};
    try {
        double acc = 0;
        for (const auto& t : *terms) {
            const auto it = ttls_.find(t.code);
            if (it == ttls_.end()) continue;
            // A caption that is no number raises, and the whole total becomes kTotalError; for
            // example, 6666 with 1000 = "5,000" and 1300 = "1,200" gives "3,800".
            const double v = std::holds_alternative<double>(it->second) ? std::get<double>(it->second)
                                                                        : readShown(std::get<std::string>(it->second));
            acc += t.sign * v;
        }
        return sumText(acc);
    } catch (const std::exception&) {
        return kTotalError;
    }
}

std::string cTTLS::CalcSubTTL(const std::vector<std::string>& texts) const {
    try {
        double sum = 0;
        for (const auto& t : texts)
            if (!plat::trim(t).empty()) sum += readShown(t);
        return sumText(sum);
    } catch (const std::exception&) {
        return kSubTotalError;
    }
}

std::string cTTLS::CalcSum(const std::string& a, const std::string& b) const {
    try {
        double sum = 0;
        if (!a.empty()) sum += readShown(a);
        if (!b.empty()) sum += readShown(b);
        return sumText(sum);
    } catch (const std::exception&) {
        return kSubTotalError;
    }
}

cTTLS& gTTLS() {
    static cTTLS engine;
    return engine;
}

}  // namespace form6111
