#include "betterment/results/pages/OP2Screen.h"

#include "betterment/results/pages/PrintKit.h"

namespace betterment {

namespace {
const char* const kOrdinal[] = {"", "ראשונה", "שניה", "שלישית"};
}

void OP2Screen::HideScreen() {
    if (auto* f = forms()) {
        const int tab = f->selectedTab();
        if (tab >= 0) out_.OP2().CurrTab = static_cast<int16_t>(tab);
    }
    ResultScreen::HideScreen();
}

lib::Layout OP2Screen::layout() const {
    const int n = out_.gRechishaCnt();
    return {
        lib::LabelOp{"sP2_tabRechisa.TabsPerRow", true, std::nullopt, std::to_string(n), false},
        lib::LabelOp{"sP2_tabRechisa.Tab(0)", n > 2, std::nullopt, std::nullopt, false},
        lib::LabelOp{"sP2_tabRechisa.Tab(1)", n > 1, std::nullopt, std::nullopt, false},
        lib::LabelOp{"sP2_tabRechisa.Tab(2)", true, std::nullopt, std::nullopt, false},
        lib::LabelOp{"sP2_tabRechisa.Tab", true, std::nullopt, std::to_string(out_.OP2().CurrTab), false},
    };
}

void OP2Screen::PrintScreen(clsPrint& P) {
    using namespace printkit;
    const int n = out_.gRechishaCnt();
    const IS2Data& s2 = out_.IS2();
    const double rates[] = {0, s2.S2_B1_RATE, s2.S2_B2_RATE, s2.S2_B3_RATE};
    Title(P, 5, "פירוט 1 - יתרת שווי הרכישה");
    P.NextLine(1);
    Rule(P, 5, 90, 3);
    P.NextLine(0.5);
    for (int p = 1; p <= n; ++p) {
        const clsRechisha& R = out_.OP2().P2_Rechisha(p);
        if (n > 1) {
            // The purchase's head and its rule stand on the page of its table.
            const lib::PrintJob::Heading heading(P);
            P.PrintString(7, std::string("רכישה ") + kOrdinal[p] + "(" + plat::generalNumber(rates[p]) + "%)", true);
            P.NextLine(1);
            Rule(P, 7, 90, 3);
            P.NextLine(0.5);
        }
        const NikuyLines rows = FillNikuim(R, p, false, s2.S2_S_DATE, n);
        const NikuyLine& head = rows.item("Header");
        // A long description goes on under itself in its column, clear of
        // the amount at 27; the row grows by its lines. Returns the rows taken.
        constexpr double kTextRoom = 27 - 0.5 - 7;
        auto cells = [&](const NikuyLine& l, bool bold) {
            const int rows = P.PrintWrapped(7, l.Text, bold, kTextRoom);
            P.PrintString(27, l.Sum, bold);
            P.PrintString(41, l.NDate, bold);
            P.PrintString(54, l.Mdd, bold);
            P.PrintString(67, l.SumM, bold);
            if (R.isShowMet93) P.PrintString(80, l.SumM93, bold);
            return rows;
        };
        const double foot = PageHeight(P) - 5;
        bool headed = false;
        for (size_t k = 0; k < rows.size(); ++k) {
            if (&rows[k] == &head) continue;
            const int lines = P.WrappedRows(rows[k].Text, false, kTextRoom);
            // The section-39 title opens the deductions: it goes over with the first.
            const bool opens = rows.has("Saif39") && &rows[k] == &rows.item("Saif39") && k + 1 < rows.size();
            // The purchase's balance, its last row, stands on the page of the
            // row before it: the two go over together.
            const bool closed = k + 2 == rows.size() && &rows[k + 1] != &head;
            const int keep = lines + (opens || closed ? P.WrappedRows(rows[k + 1].Text, false, kTextRoom) : 0);
            // A row that would pass the foot goes to the next page, under the heads.
            if (!headed || static_cast<float>(P.CurrY + keep - 1) > static_cast<float>(foot)) {
                if (headed) {
                    P.CurrY = P.PrintEndPage(false);
                    std::string caption = "פירוט 1 - יתרת שווי הרכישה - ";
                    if (n > 1) caption += std::string("רכישה ") + kOrdinal[p] + " - ";
                    P.PrintString(5, caption + "המשך", true);
                    P.NextLine(1);
                    Rule(P, 5, 90, 3);
                    P.NextLine(0.5);
                }
                Underline(P, true);
                cells(head, true);
                Underline(P, false);
                P.NextLine(1);
                headed = true;
            }
            P.CurrY += cells(rows[k], false);
        }
        P.NextLine(1);
    }
}

}  // namespace betterment
