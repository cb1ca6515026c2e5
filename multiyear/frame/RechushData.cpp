// The stored columns, controls and years of the fields of frmRechush.
#include "multiyear/frame/Rechush.h"

namespace multiyear {

// Lists every field of page 3 with its control name and kind. The order is the couple's column,
// then the registered spouse's, then the spouse's, then item 23, then the fields added from 2003.
const YearTable<Rechush>& Rechush::table() {
    using P = Rechush;
    // Built once, on the first call. N165, N215 and N315 are bound UpToYear(2002), and the twelve
    // rows from N074 on are bound FromYear(2003), so no year has both the foreign row of item 12
    // and the added rows of items 14 and 18 to 22. Each year-bound row also names further controls
    // that go with its field; the other rows hold in every year.
    static const YearTable<Rechush> t{
        row(&P::N059, "N059", Ctl::Amount),
        row(&P::N159, "N159", Ctl::Amount),
        row(&P::N367, "N367", Ctl::Amount),
        row(&P::N167, "N167", Ctl::Amount),
        row(&P::N165, "N165", Ctl::Amount, UpToYear(2002), {"lblDet(5)", "Label35(18)"}),
        row(&P::N065, "N065", Ctl::Amount),
        row(&P::N061, "N061", Ctl::Amount),
        row(&P::N060, "N060", Ctl::Amount),
        row(&P::N055, "N055", Ctl::Amount),
        row(&P::N053, "N053", Ctl::Amount),
        row(&P::N201, "N201", Ctl::Amount),
        row(&P::N202, "N202", Ctl::Amount),
        row(&P::N204, "N204", Ctl::Amount),
        row(&P::N205, "N205", Ctl::Amount),
        row(&P::N215, "N215", Ctl::Amount, UpToYear(2002), {"Label35(19)"}),
        row(&P::N210, "N210", Ctl::Amount),
        row(&P::N214, "N214", Ctl::Amount),
        row(&P::N211, "N211", Ctl::Amount),
        row(&P::N212, "N212", Ctl::Amount),
        row(&P::N213, "N213", Ctl::Amount),
        row(&P::N301, "N301", Ctl::Amount),
        row(&P::N302, "N302", Ctl::Amount),
        row(&P::N304, "N304", Ctl::Amount),
        row(&P::N305, "N305", Ctl::Amount),
        row(&P::N315, "N315", Ctl::Amount, UpToYear(2002), {"Label35(20)"}),
        row(&P::N310, "N310", Ctl::Amount),
        row(&P::N314, "N314", Ctl::Amount),
        row(&P::N311, "N311", Ctl::Amount),
        row(&P::N312, "N312", Ctl::Amount),
        row(&P::N313, "N313", Ctl::Amount),
        row(&P::AcheretRate, "AcheretRate", Ctl::Amount),
        row(&P::Acheret, "Acheret", Ctl::Amount),
        row(&P::AcheretM, "AcheretM", Ctl::Amount),
        row(&P::AcheretF, "AcheretF", Ctl::Amount),
        row(&P::N074, "N074", Ctl::Amount, FromYear(2003), {"lblDet(2)", "Label35(9)"}),
        row(&P::N208, "N208", Ctl::Amount, FromYear(2003), {"Label35(10)"}),
        row(&P::N308, "N308", Ctl::Amount, FromYear(2003), {"Label35(11)"}),
        row(&P::N076, "N076", Ctl::Amount, FromYear(2003), {"lblDet(11)", "Label35(39)"}),
        row(&P::N216, "N216", Ctl::Amount, FromYear(2003), {"Label35(40)"}),
        row(&P::N316, "N316", Ctl::Amount, FromYear(2003), {"Label35(41)"}),
        row(&P::N078, "N078", Ctl::Amount, FromYear(2003), {"lblDet(12)", "Label35(42)"}),
        row(&P::N217, "N217", Ctl::Amount, FromYear(2003), {"Label35(43)"}),
        row(&P::N317, "N317", Ctl::Amount, FromYear(2003), {"Label35(44)"}),
        row(&P::N222, "N222", Ctl::Amount, FromYear(2003), {"lblDet(13)", "Label35(45)"}),
        row(&P::N225, "N225", Ctl::Amount, FromYear(2003), {"lblDet(14)", "Label35(46)"}),
        row(&P::N227, "N227", Ctl::Amount, FromYear(2003), {"lblDet(16)", "Label35(47)"}),
    };
    // Each call returns the same static table.
    return t;
}

}  // namespace multiyear
