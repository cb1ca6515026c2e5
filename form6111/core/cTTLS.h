// The totals engine: the subtotal of an amount group, the fixed totals that
// combine subtotals of several pages, the running lines of the tax adjustment,
// and the registry through which a label's shown value reaches the totals of
// other pages. All results are texts ready for a label.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace form6111 {

inline constexpr const char* kSubTotalError = "שגיאה !!!";
inline constexpr const char* kTotalError = "שגיאה!!";

class cTTLS {
public:
    // Records a label's shown text under its code (a blank text as the number 0).
    void SubTTL(const std::string& code, const std::string& caption);
    // The fixed total of a code ("6666", "100", "7000", "8888", "9000", "9999"),
    // empty for any other code.
    std::string CalcTTL(const std::string& code) const;
    // The sum of a group's texts.
    std::string CalcSubTTL(const std::vector<std::string>& texts) const;
    template <class It>
    std::string CalcSubTTL(It first, It last) const {
        return CalcSubTTL(std::vector<std::string>(first, last));
    }
    // The sum of two shown amounts.
    std::string CalcSum(const std::string& a, const std::string& b) const;

    // What is registered under a code: the caption, "0" for a blank one; nullopt-like empty when none.
    bool registered(const std::string& code) const { return ttls_.count(code) != 0; }
    std::string value(const std::string& code) const;

private:
    std::map<std::string, std::variant<double, std::string>, std::less<>> ttls_;
};

// The program's one engine.
cTTLS& gTTLS();

}  // namespace form6111
