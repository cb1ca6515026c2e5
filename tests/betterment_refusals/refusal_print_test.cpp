// A printout that computes the deal (the computation, the attachment to
// form 7002), refused for a figure the tables lack for a box's date: the
// refusal is told once, naming the box, and the keyboard is in that box on
// its page, in its row, as after F2.
#include <QCheckBox>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment::uitest {
namespace {

TEST_F(Forms, APrintoutRefusedByTheComputationEntersTheBoxItNames) {
    lib::mdlMadad::SetSharedFolder(familyOut());
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    typeDeal(false);
    const struct Part {
        const char* what;
        std::vector<QCheckBox* (frmPrint::*)() const> ticked;
    } parts[] = {{"the computation", {&frmPrint::chkCalc}},
                 {"the attachment", {&frmPrint::chkNispah}},
                 {"the details, the computation and the attachment",
                  {&frmPrint::chkDetails, &frmPrint::chkCalc, &frmPrint::chkNispah}}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        ShevInput& in = w->input();
        in.GoPage(-1);
        in.IS3().S3_NIKUIM.CLEAR();
        in.IS3().S3_NIKUIM.S3_N(1, std::make_shared<Nikuy>(Nikuy{"שיפוץ", 1000, plat::DateSerial(1980, 1, 1), 1}));
        in.GoPage(1);
        settle();
        rec->clear();
        ASSERT_TRUE(printWith([&](frmPrint& d) {
            for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkRechisha(), d.chkNispah()}) c->setChecked(false);
            for (auto box : p.ticked) (d.*box)()->setChecked(true);
        }));
        settle();
        // Told once, the documents after the refused one not printed.
        ASSERT_EQ(rec->shown().size(), 1u) << rec->last().text;
        EXPECT_NE(rec->last().text.find("לפי השדה \"ניכויים אחרים, שורה 1 - תאריך\". החישוב לא בוצע."),
                  std::string::npos)
            << rec->last().text;
        // The box on its page is the window's keyboard box (offscreen no
        // window is made active again once the dialog has closed).
        EXPECT_EQ(in.CurrentPage(), 2);
        auto* date = qobject_cast<zrvMask*>(control("sS3_N_DATE(1)"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(w->focusWidget(), date->msk);
    }
    lib::mdlMadad::SetSharedFolder("..");
    plat::print::setPdfFolder({});
}

}  // namespace
}  // namespace betterment::uitest
