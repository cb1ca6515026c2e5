/*
 * Keeps the page measures of the three display sizes and the program's single instance, which is
 * made on first use from the desktop size set by then. ChangeRes reads the old rRes before
 * replacing it.
 */
#include "form6111/core/cRes.h"

#include <cmath>
#include <memory>

namespace form6111 {

// With the default 800x600 desktop IsLargeScreen is false, so FormHeight starts at 7500; the
// folder "L" matches the initial rRes of 3.
cRes::cRes(int w, int h) : largeScreen_(IsLargeScreen(w, h)) {
    FormHeight = largeScreen_ ? 9500 : 7500;
    JpgFolder = "L";
}

double cRes::scaleOf(int res) {
    switch (res) {
    case 1: return 0.5;
    case 2: return 0.75;
    default: return 1;
    }
}

void cRes::ChangeRes(int res) {
    struct Size { const char* folder; double w, h; int jump, space; double mekadem; };
    static constexpr Size sizes[3] = {{"S", 496, 702, 30, 1000, 1.0 / 3},
                                      {"M", 744, 1053, 37, 4500, 0.75},
                                      {"L", 992, 1404, 47, 8000, 1}};
    if (res >= 1 && res <= 3) {
        const Size& s = sizes[res - 1];
        JpgFolder = s.folder;
        PageWidth = s.w;
        PageHeight = s.h;
        Jump = s.jump;
        BtmSpace = s.space;
        ResMekadem = s.mekadem;
        // This is the ratio of the new scale to the old one: going from 3 to 1 gives 0.5/1 = 0.5,
        // and from 1 to 2 gives 0.75/0.5 = 1.5; an old size outside 1..3 counts as 3.
        ResControls = scaleOf(res) / scaleOf(rRes >= 1 && rRes <= 3 ? rRes : 3);
    }
    FormHeight = largeScreen_ ? 9500 : 7500;
    Border = 500;
    rRes = res;
}

Rect cRes::placeAt(const Rect& d, double s) {
    auto r = [s](int v) { return int(std::lround(v * s)); };
    return {r(d.left), r(d.top), r(d.width), r(d.height)};
}

double cRes::points(double design) const { return std::round(design * scale() * 10000) / 10000; }

namespace {
std::unique_ptr<cRes>& instance() {
    static std::unique_ptr<cRes> r;
    return r;
}
// Without a screen to ask, the size of the smallest desktop the program knows.
int screenW = 800, screenH = 600;
}  // namespace

void setScreenSize(int w, int h) {
    screenW = w;
    screenH = h;
}

cRes& gRes() {
    auto& r = instance();
    // The desktop size is read only here, so setScreenSize must be called before the first call to
    // take effect.
    if (!r) r = std::make_unique<cRes>(screenW, screenH);
    return *r;
}

}  // namespace form6111
