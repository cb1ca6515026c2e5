// The columns of the credits result form (page 6) and the labels of its rows:
// a point row (value of a point X points = credit) and a row of a credit at a
// rate (base, allowed, rate, credit), for each spouse.
#pragma once

#include <string>

#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ui/ResultForms.h"

namespace taxreturn::creditform {

constexpr int kHeightRow = 195, kValueHeight = 200;
constexpr int kCreditWidth = 1095, kPointsWidth = 495;

// Columns of a point row: value of a point, "X", points, "=", credit.
struct PointColumns {
    int value, x, points, equals, credit;
};
constexpr PointColumns kPointM{6180, 5955, 5400, 5160, 3720};
constexpr PointColumns kPointF{2820, 2595, 2040, 1800, -120};

// Columns of a row at a rate: base (what was paid), allowed, rate, credit.
struct RateColumns {
    int base, allowed, rate, credit;
};
constexpr RateColumns kRateM{6240, 5160, 4950, 3720};
constexpr RateColumns kRateF{2400, 1320, 1110, -120};

inline void label(ResultForm& f, const std::string& name, int left, int top, int width, const char* caption,
                  plat::ui::Look lk) {
    f.add(plat::ui::ControlSpec{name, plat::ui::Ctl::Label, left, top, width, kValueHeight, caption, lk});
}

// The labels of point row i of one spouse; the value of a point reaches
// `valueWiden` twips further left than its column.
inline void pointSide(ResultForm& f, int i, bool registered, const PointColumns& c, const char* points,
                      const char* credit, int top, int valueWiden = 0) {
    using resultrows::element;
    const auto plain = resultlook::label();
    label(f, element(registered ? "NEKUDAM" : "NEKUDAF", i), c.value - valueWiden, top, kPointsWidth + valueWiden,
          ".", plain);
    label(f, element(registered ? "lblXM" : "lblXF", i), c.x, top, 135, "X", plain);
    label(f, points, c.points, top, kPointsWidth, ".", plain);
    label(f, element(registered ? "lblEM" : "lblEF", i), c.equals, top, 120, "=", plain);
    label(f, credit, c.credit, top, kCreditWidth, ".", plain);
}

// The labels of a row at a rate of one spouse; a row without a base or a
// rate has no label for it.
inline void rateSide(ResultForm& f, const RateColumns& c, const char* base, const char* allowed, const char* rate,
                     const char* credit, int top) {
    const auto plain = resultlook::label();
    if (base) label(f, base, c.base, top, kCreditWidth, ".", plain);
    label(f, allowed, c.allowed, top, kCreditWidth, ".", plain);
    if (rate) label(f, rate, c.rate, top, 225, ".", plain);
    label(f, credit, c.credit, top, kCreditWidth, ".", plain);
}

// The column heads of the rows at a rate, for both spouses: paid, allowed, %.
inline void rateHeads(ResultForm& f, int top, plat::ui::Look head) {
    const struct {
        int left, width;
        const char* caption;
    } heads[] = {{6720, 615, "תשלום"}, {5760, 495, "הותר"}, {5040, 135, "%"},
                 {2880, 615, "תשלום"}, {1920, 495, "הותר"}, {1200, 135, "%"}};
    for (int h = 0; h < 6; ++h)
        f.add(plat::ui::ControlSpec{resultrows::element("lblHead", h), plat::ui::Ctl::Label, heads[h].left, top,
                                    heads[h].width, kHeightRow, heads[h].caption, head});
}

}  // namespace taxreturn::creditform
