// A result page printed from row 10 of a job on a recording printer, and what
// the tests ask of the printout: texts by their text or row, and rules.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/OutputScreen.h"
#include "platform/print/recording.h"

namespace testsupport {

class ResultPrint : public ::testing::Test {
protected:
    static constexpr float kStart = 10;

    // Prints the page's section for a job of the given tax year; a later call
    // prints on the same recording.
    void print(taxreturn::OutputScreen& page, int32_t year = 2019) {
        P_ = std::make_unique<taxreturn::clsPrint>(surface_, taxreturn::clsPrint::Heading{"", "", year});
        P_->CurrY = kStart;
        page.PrintScreen(*P_);
    }
    const plat::print::Recording& rec() const { return surface_.recording(); }
    float endRow() const { return P_->CurrY; }

    // The texts printed with exactly this text.
    std::vector<plat::print::RecordedText> all(const std::string& text) const { return rec().find(text); }
    plat::print::RecordedText one(const std::string& text) const {
        auto found = all(text);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? plat::print::RecordedText{} : found.front();
    }
    // The texts of one row, by column.
    std::map<double, std::string> row(double r) const {
        std::map<double, std::string> out;
        for (const auto& t : rec().texts)
            if (t.row == r) out[t.col] = t.text;
        return out;
    }
    // A rule from column x1 to x2 (counted from the right edge) at row y.
    bool hasRule(float x1, float x2, double y, int width) const {
        const double sw = surface_.scaleWidth();
        return std::any_of(rec().lines.begin(), rec().lines.end(), [&](const auto& l) {
            return l.x1 == sw - x2 && l.x2 == sw - x1 && l.y1 == y && l.y2 == y && l.width == width;
        });
    }

    plat::print::RecordingSurface surface_;
    std::unique_ptr<taxreturn::clsPrint> P_;
};

}  // namespace testsupport
