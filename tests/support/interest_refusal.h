// Result page 1 of a return program, computed, as the user sees it: its
// labels and date box on screen and its printed section, before and after an
// interest date typed into the box. Shared by the return programs' tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/print/recording.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ui/ResultScreens.h"

namespace testsupport {

struct PageOneView {
    std::map<std::string, std::string> labels;  // every label of the form, by name
    std::string dateBox;
    std::vector<std::tuple<double, double, std::string>> printed;  // row, column, text

    bool operator==(const PageOneView&) const = default;
};

inline PageOneView pageOneView(taxreturn::CMainScreen& page, int32_t year) {
    PageOneView v;
    taxreturn::ResultForm* f = page.form();
    EXPECT_NE(f, nullptr);
    if (!f) return v;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (!l->objectName().isEmpty()) v.labels[l->objectName().toStdString()] = l->text().toStdString();
    v.dateBox = f->edit("RibitDate")->text8();
    plat::print::RecordingSurface surface;
    taxreturn::clsPrint P(surface, taxreturn::clsPrint::Heading{"", "", year});
    P.CurrY = 10;
    page.PrintScreen(P);
    for (const auto& t : surface.recording().texts) v.printed.emplace_back(t.row, t.col, t.text);
    return v;
}

// Types the date into the page's date box, as the user does, and presses Enter.
inline void typeInterestDate(taxreturn::CMainScreen& page, const std::string& digits) {
    plat::ui::MaskedEdit* box = page.form()->edit("RibitDate");
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(digits));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
}

// The interest to 31/12/2099 is beyond the range of an amount: the user reads
// in Hebrew, under the program's title, which figure exceeded at that date,
// and page 1 stays as it was on screen and in print.
inline void expectInterestTo2099Refused(taxreturn::CMainScreen& page, int32_t year,
                                        plat::sys::MessageRecorder& messages) {
    const PageOneView before = pageOneView(page, year);
    const plat::Date ribitDate = page.RibitDate, itraDate = page.ItraDate;
    const int32_t ribit = page.Ribit, itra = page.Itra, ptor = page.PtorRibit;
    ASSERT_FALSE(ribitDate.isNone());
    messages.clear();

    typeInterestDate(page, "31122099");

    ASSERT_EQ(messages.shown().size(), 1u);
    const auto& m = messages.shown()[0];
    EXPECT_EQ(m.title, "סולרן");
    EXPECT_NE(m.text.find("סכום הריבית וההצמדה ליום 31/12/2099 חורג מהסכום המרבי"), std::string::npos) << m.text;
    EXPECT_EQ(m.text.find("שגיאה"), std::string::npos) << m.text;
    EXPECT_FALSE(plat::sys::hasLatinWord(m.text)) << m.text;
    EXPECT_EQ(page.RibitDate, ribitDate);
    EXPECT_EQ(page.ItraDate, itraDate);
    EXPECT_EQ(page.Ribit, ribit);
    EXPECT_EQ(page.Itra, itra);
    EXPECT_EQ(page.PtorRibit, ptor);
    const PageOneView after = pageOneView(page, year);
    EXPECT_EQ(after.labels, before.labels);
    EXPECT_EQ(after.dateBox, before.dateBox);
    EXPECT_EQ(after.printed, before.printed);
    for (const auto& [row, col, text] : after.printed) EXPECT_EQ(text.find("2099"), std::string::npos) << text;
    for (const auto& [name, text] : after.labels) EXPECT_EQ(text.find("2099"), std::string::npos) << name;
}

}  // namespace testsupport
