// The three display sizes of the form pages: small (1), medium (2) and large
// (3). The page layouts are drawn at size 3; each size shows them at its scale
// (0.5, 0.75, 1). Every control is placed from its layout place times the scale
// of the size in use, never from its previous place, so going through the
// sizes and back brings every control back exactly.
#pragma once

#include <string>

#include "form6111/core/PageTables.h"

namespace form6111 {

class cRes {
public:
    // The desktop in pixels decides the window height.
    explicit cRes(int screenWidth = 800, int screenHeight = 600);

    int rRes = 3;
    double PageWidth = 992;   // pixels
    double PageHeight = 1404;
    double FormHeight = 9500;  // twips
    double ResMekadem = 1;
    double ResControls = 1;    // from the previous size to this one
    double Border = 500;
    int Jump = 47;
    int BtmSpace = 8000;
    std::string JpgFolder;     // the folder letter of the size ("S", "M", "L")

    double ScrlHeight(double formHeight) const { return formHeight - 1500; }
    static int StartupRes() { return 2; }
    // A size outside 1..3 keeps the old values (rRes still takes it).
    void ChangeRes(int res);

    // The scale of the size in use (0.5, 0.75, 1).
    double scale() const { return scaleOf(rRes); }
    static double scaleOf(int res);
    // A layout rectangle (twips at size 3) at the size in use.
    Rect place(const Rect& design) const { return placeAt(design, scale()); }
    static Rect placeAt(const Rect& design, double scale);
    // A font size at the size in use, to four decimals.
    double points(double designPoints) const;

    static bool IsLargeScreen(int width, int height) { return height > 600 && width > 800; }

private:
    bool largeScreen_;
};

// The program's one instance (created on first use with the given desktop).
cRes& gRes();
void setScreenSize(int width, int height);

}  // namespace form6111
