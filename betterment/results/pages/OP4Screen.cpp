#include "betterment/results/pages/OP4Screen.h"

#include <optional>

#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/results/pages/PrintKit.h"

namespace betterment {

namespace {

constexpr const char* kKarov = "חיוב 1/3 מס רכישה עקב מכירה ללא תמורה לקרוב";

struct Bracket {
    char letter;
    double R, rate, mas;
};

std::array<Bracket, 5> brackets(const OP4& r) {
    return {{{'A', r.P4_R_A, r.P4_RATE_A, r.P4_MAS_A},
             {'B', r.P4_R_B, r.P4_RATE_B, r.P4_MAS_B},
             {'C', r.P4_R_C, r.P4_RATE_C, r.P4_MAS_C},
             {'D', r.P4_R_D, r.P4_RATE_D, r.P4_MAS_D},
             {'E', r.P4_R_E, r.P4_RATE_E, r.P4_MAS_E}}};
}

}  // namespace

lib::Layout OP4Screen::layout() const {
    const OP4& r = out_.results().OP4;
    lib::Layout steps;
    auto set = [&](std::string name, std::string text) {
        steps.push_back(lib::LabelOp{std::move(name), true, std::nullopt, std::move(text), false});
    };
    set("sP4_TAVIT_TEXT", r.P4_TAVIT_TEXT);
    set("sP4_R_SUM", ScreenAmount(r.P4_R_SUM));
    set("sP4_R_M", ScreenAmount(r.P4_R_M));
    set("sP4_R_NET", ScreenAmount(r.P4_R_NET));
    for (const Bracket& b : brackets(r)) {
        const std::string k(1, b.letter);
        set("sP4_R_" + k, ScreenAmount(b.R));
        // A bracket taxed at 0 % shows its rate as the others do.
        set("sP4_RATE_" + k, b.R != 0 && b.rate == 0 ? mdlCommon::Dbl2Str(0, 2, true) : ScreenAmount(b.rate));
        set("sP4_MAS_" + k, ScreenAmount(b.mas));
    }
    set("sP4_MAS", ScreenAmount(r.P4_MAS));
    set("sP4_R_TTL", ScreenAmount(r.P4_R_TTL));
    set("sP4_MAS_RATE", ScreenAmount(r.P4_MAS_RATE));
    set("sP4_R_TTL_RATE", ScreenAmount(r.P4_R_TTL_RATE));
    set("sP4_S_RATE", ScreenAmount(r.P4_S_RATE));
    steps.push_back(lib::LabelOp{"sP4_KAROV_TEXT", out_.IS4().S4_KAROV, std::nullopt, std::nullopt, false});
    steps.push_back(lib::LabelOp{"sP4_MISSING", !r.P4_MISSING.empty(), std::nullopt, r.P4_MISSING, false});
    return steps;
}

namespace {
// The brackets that go over with the totals.
constexpr size_t kTailBrackets = 3;
}  // namespace

void OP4Screen::PrintScreen(clsPrint& P) {
    using namespace printkit;
    const OP4& r = out_.results().OP4;
    Title(P, 5, "מס רכישה");
    P.NextLine(1);
    Rule(P, 5, 90, 3);
    P.NextLine(0.5);
    if (!r.P4_MISSING.empty()) {
        // No amounts: the notice in their place, inside the title's rule.
        Notice(P, 10, r.P4_MISSING, 90);
        P.NextLine(1);
        return;
    }
    auto row = [&](double x, const std::string& caption, double amount) {
        P.PrintString(x, caption, false);
        P.PrintString(70, Amt(amount), false);
    };
    {
        // The three lines of the purchase value stand together on one page
        // (the net with what it is figured from), the title over them.
        const clsPrint::Keep value(P);
        row(10, "שווי הרכישה לכל הנכס", r.P4_R_SUM);
        P.NextLine(1.5);
        row(10, "פחות - מע\"מ (לעוסק)", r.P4_R_M);
        P.NextLine(1.5);
        row(15, "שווי הרכישה לכל הנכס נטו", r.P4_R_NET);
    }
    P.NextLine(2);
    const bool karov = out_.IS4().S4_KAROV;
    {
        // The brackets' rows are figures alone, read only under the heads:
        // the table stands on one page, its totals with it, or breaks
        // between its rows with its heads repeated where going over whole
        // would leave much of the page empty.
        const clsPrint::Keep block(P);
        const clsPrint::Table table(P);
        P.PrintCaption(10, "חישוב מס רכישה:", true);
        Underline(P, true);
        P.NextLine(0.5);
        {
            const clsPrint::Table::Heads heads(table);
            P.PrintString(40, "שווי הרכישה", true);
            P.PrintString(55, "שיעור המס", true);
            P.PrintString(70, "סכום המס", true);
        }
        Underline(P, false);
        P.NextLine(1.5);
        const auto rows = brackets(r);
        // The totals (the sold part's the last, which ends the document) go
        // over with the last rows they close, and the note on a gift to a
        // relative with them: a last page never holds only a few lines.
        clsPrint::Keep closing(P, false);
        for (const Bracket& b : rows) {
            if (&b == &rows[rows.size() - kTailBrackets]) closing.open();
            if (b.letter == 'A') P.PrintString(15, r.P4_TAVIT_TEXT, false);
            P.PrintString(40, Amt(b.R), false);
            P.PrintString(55, "X", false);
            P.PrintString(55 + Width(P, "X "), Amt(b.rate) + "% =", false);
            P.PrintString(70, Amt(b.mas), false);
            P.NextLine(1.5);
        }
        Rule(P, 40, 85, 2);
        P.NextLine(1.5);
        P.PrintString(15, "סה\"כ מס רכישה לכל הנכס", false);
        P.PrintString(40, Amt(r.P4_R_TTL), false);
        P.PrintString(70, Amt(r.P4_MAS), false);
        P.NextLine(1.5);
        Rule(P, 40, 85, 2);
        P.NextLine(1.5);
        P.PrintString(10, "מס רכישה לחלק הנמכר (" + Amt(r.P4_S_RATE) + "%)", false);
        P.PrintString(40, Amt(r.P4_R_TTL_RATE), false);
        P.PrintString(70, Amt(r.P4_MAS_RATE), false);
        if (karov) {
            P.NextLine(1.5);
            P.NextLine(2);
            P.PrintString((PageWidth(P) - Width(P, kKarov)) / 2, kKarov, false);
        }
    }
    if (!karov) {
        P.NextLine(1.5);
        P.NextLine(2);
    }
}

}  // namespace betterment
