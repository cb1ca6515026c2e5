// The form of input page 2: income from personal exertion (section C) with a
// total per spouse, and income from property at the regular rates (section D)
// in three columns.
#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

// Rows are placed 350 units apart, so each 255-high box leaves a 95-unit gap below it.
constexpr Boxes box{255};  // the height of a row of boxes

constexpr ControlSpec kControls[] = {
    rule(120, 100, 8760),
    rule(2280, 3400, 1320),
    rule(120, 3400, 1320),
    rule(120, 4000, 8760),

    // Section C.
    title("ג. הכנסות מיגיעה אישית", 6630, 0, 2250),
    range("סעיפים 1-7", 120, 0),
    head("\"בן הזוג הרשום\"", 2280, 250, kBox),
    head("בן/בת הזוג", 120, 250, kBox),

    cap("1. מיגיעה אישית מעסק או ממשלח יד :", 5520, 600, 3195),
    code("150:", 3600, 600, kWideCode), box("N150", 2280, 600),
    code("170:", 1440, 600, kWideCode), box("N170", 120, 600),
    cap("2. תקבולי והחזרי ביטוח לאומי כעצמאי :", 5520, 950, 3195),
    code("250:", 3600, 950, kWideCode), box("N250", 2280, 950),
    code("270:", 1440, 950, kWideCode), box("N270", 120, 950),
    cap("3. משכורת / שכ\"ע (לא כולל משמרות) :", 5520, 1300, 3195),
    code("158:", 3600, 1300, kWideCode), box("N158", 2280, 1300),
    code("172:", 1440, 1300, kWideCode), box("N172", 120, 1300),
    cap("4. עבודה במשמרות בתעשיה :", 5520, 1650, 3195),
    code("068:", 3600, 1650, kWideCode), box("N068", 2280, 1650),
    code("069:", 1440, 1650, kWideCode), box("N069", 120, 1650),
    cap("5. א. החלק החייב במס של קיצבאות :", 5520, 2000, 3195),
    code("258:", 3600, 2000, kWideCode), box("N258", 2280, 2000),
    code("272:", 1440, 2000, kWideCode), box("N272", 120, 2000),
    cap("ב. פריסת מענק פרישה משנים קודמות :", 5640, 2350, 2895),
    code("358:", 3600, 2350, kWideCode), box("N358", 2280, 2350),
    code("372:", 1440, 2350, kWideCode), box("N372", 120, 2350),
    cap("6. הכנסה מנכס ששימש בעסקך 10 שנים :", 5520, 2700, 3195),
    code("120:", 3600, 2700, kWideCode), box("N120", 2280, 2700),
    code("220:", 1440, 2700, kWideCode), box("N220", 120, 2700),
    cap("7. הכנסות אחרות מיגיעה אישית :", 5520, 3050, 3195),
    box("YegiaM", 2280, 3050),
    box("YegiaF", 120, 3050),
    cap("סה\"כ הכנסות מיגיעה אישית :", 5520, 3500, 3195),
    box.total("TTLM", 2280, 3500),
    box.total("TTLF", 120, 3500),

    // Section D.
    title("ד. הכנסות חייבות בשיעורי מס רגילים", 5475, 3900, 3405),
    range("סעיפים 8-11", 120, 3900),
    head("שני בני הזוג", 4200, 4150, kBox),
    head("\"בן הזוג הרשום\"", 2040, 4150, kBox),
    head("בן/בת הזוג", 915, 4150, 1000),

    cap("8.   מנכס בית :", 6360, 4500, 2475),
    code("059:", 5760, 4500, kWideCode), box("N059", 4440, 4500),
    code("201:", 3600, 4500, kWideCode), box("N201", 2280, 4500),
    code("301:", 1440, 4500, kWideCode), box("N301", 120, 4500),
    cap("9. מ\"חברת בית\" :", 6360, 4850, 2475),
    code("159:", 5760, 4850, kWideCode), box("N159", 4440, 4850),
    code("202:", 3600, 4850, kWideCode), box("N202", 2280, 4850),
    code("302:", 1440, 4850, kWideCode), box("N302", 120, 4850),
    cap("10. מחברה משפחתית :", 6360, 5200, 2475),
    code("367:", 5760, 5200, kWideCode), box("N367", 4440, 5200),
    code("204:", 3600, 5200, kWideCode), box("N204", 2280, 5200),
    code("304:", 1440, 5200, kWideCode), box("N304", 120, 5200),
    cap("11. אחרות שאינן מיגיעה אישית", 6360, 5550, 2475),
    code("167:", 5760, 5550, kWideCode), box("N167", 4440, 5550),
    code("205:", 3600, 5550, kWideCode), box("N205", 2280, 5550),
    code("305:", 1440, 5550, kWideCode), box("N305", 120, 5550),
};

}  // namespace

void buildFrmYegia(InputForm& form) {
    // The input boxes are listed column by column, top to bottom: the registered spouse's section
    // C column, then the spouse's, then section D's both-spouses, registered and spouse columns.
    // The totals TTLM and TTLF are left out.
    form.addTable(kControls, {"N150", "N250", "N158", "N068", "N258", "N358", "N120", "YegiaM",
                              "N170", "N270", "N172", "N069", "N272", "N372", "N220", "YegiaF",
                              "N059", "N159", "N367", "N167", "N201", "N202", "N204", "N205",
                              "N301", "N302", "N304", "N305"});
}

}  // namespace annual
