// The attachment to form 7002 of a deal computed over tables held in memory,
// printed on a recording printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "betterment/calc/mdlFunctions.h"
#include "tests/betterment_calc/fixture.h"
#include "betterment/results/pages/Nispah.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/support/temp_folder.h"

namespace nispahtest {

using namespace betterment;
using plat::Date;
using plat::print::RecordedText;
using plat::print::Recording;
using plat::print::RecordingSurface;

using betterment::testing::D;
using betterment::testing::FakeTables;

// A deal of one purchase of the whole asset by an individual, computed over
// the tables in memory; `afterCalc` pins figures after each computation.
struct Deal : betterment::testing::Deal {
    std::function<void()> afterCalc;

    Deal(Date buy = D(1, 1, 2000), double price = 500000, Date sale = D(1, 1, 2015), double value = 1500000)
        : betterment::testing::Deal(buy, price, sale, value) {
        s2.S2_ISKA_NAME = "דירה";
    }
    void calc() {
        compute();
        if (afterCalc) afterCalc();
    }
    NispahSource source() { return NispahSource{s2, s4, out, st, [this] { calc(); }}; }
};

class Attachment : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::freshTempFolder("nispah_");
        lib::setSharedFolder(dir_);
        lib::setAppVersion({20, 1, 0, 1});
    }
    void TearDown() override {
        lib::setSharedFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Prints the deal's attachment on a fresh recording printer.
    // `measure` and `width`: the paper's (the PDF printer's), where a test states where texts end on it.
    bool print(Deal& d, double height = RecordingSurface::kDefaultHeight, plat::print::TextMeasure measure = {},
               double width = RecordingSurface::kDefaultWidth) {
        surface_ = std::make_unique<RecordingSurface>(std::make_shared<Recording>(), width, height, measure);
        prn_ = std::make_unique<clsPrint>(*surface_, d.s2.S2_ISKA_NAME);
        prn_->setClock([] { return D(15, 3, 2024); });
        return DoPrintNispah(*prn_, d.source());
    }
    const Recording& rec() const { return surface_->recording(); }
    std::vector<RecordedText> all(const std::string& text) const { return rec().find(text); }
    RecordedText one(const std::string& text) const {
        auto v = all(text);
        EXPECT_EQ(v.size(), 1u) << text;
        return v.empty() ? RecordedText{} : v.front();
    }
    // The texts on the row of the first text equal to `caption`, by column.
    std::map<double, std::string> rowOf(const std::string& caption, size_t nth = 0) const {
        std::map<double, std::string> out;
        const auto hits = all(caption);
        if (hits.size() <= nth) {
            ADD_FAILURE() << "no " << caption;
            return out;
        }
        const RecordedText& c = hits[nth];
        for (const auto& t : rec().texts)
            if (t.page == c.page && t.row == c.row) out[t.col] = t.text;
        return out;
    }
    // The amount at column `col` on the row of `caption`.
    std::string at(const std::string& caption, double col, size_t nth = 0) const {
        const auto r = rowOf(caption, nth);
        const auto it = r.find(col);
        return it == r.end() ? std::string("<none>") : it->second;
    }

    std::filesystem::path dir_;
    plat::sys::ScopedRecorder msgs_;
    std::unique_ptr<RecordingSurface> surface_;
    std::unique_ptr<clsPrint> prn_;
};

}  // namespace nispahtest
