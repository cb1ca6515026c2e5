// A deal, its computation over tables held in memory, and the attachment to
// form 7002 printed on a recording printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "betterment/calc/mdlFunctions.h"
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

inline Date D(int d, int m, int y) { return plat::DateSerial(y, m, d); }

// One index for every month unless set; the same rates and limits every year.
struct FakeTables : TaxTables {
    std::map<int, double> index;  // yyyymm -> index
    double flatIndex = 1000;
    Figure<double> Index(Date d) override {
        auto it = index.find(plat::Year(d) * 100 + plat::Month(d));
        return {it == index.end() ? flatIndex : it->second, {}};
    }
    Figure<double> CompanyRate(int) override { return {0.25, {}}; }
    Figure<lib::OneBased<double, 6>> RatesSingle(int, bool) override {
        return {lib::OneBased<double, 6>{{0.10, 0.20, 0.30, 0.35, 0.45, 0.50}}, {}};
    }
    Figure<lib::OneBased<int32_t, 6>> LimitsSingle(Date, bool) override {
        return {lib::OneBased<int32_t, 6>{{50000, 100000, 200000, 300000, 500000, 0}}, {}};
    }
    Figure<lib::OneBased<int32_t, 3>> Ptor(Date) override {
        return {lib::OneBased<int32_t, 3>{{1000000, 0, 0}}, {}};
    }
    Figure<double> PurchaseLimit(std::string_view, Date) override { return {0, {}}; }
};

// A deal of one purchase of the whole asset by an individual.
struct Deal {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    ShevResults out;
    mdlFunctions st;
    FakeTables tables;
    bool compute = true;               // false: the records as the test set them
    std::function<void()> afterCalc;   // pins figures after the computation

    Deal(Date buy = D(1, 1, 2000), double price = 500000, Date sale = D(1, 1, 2015), double value = 1500000) {
        s2.S2_ISKA_NAME = "דירה";
        s2.S2_S_SINGLE = true;
        s2.S2_B1_DATE = buy;
        s2.S2_B1_SUM = price;
        s2.S2_B1_RATE = 100;
        s2.S2_B_SUM = price;
        s2.S2_S_DATE = sale;
        s2.S2_S_SUM = value;
        s2.S2_S_TTL = value;
        s2.S2_S_RATE = 100;
    }
    void calc() {
        CalcContext ctx{s2, s3, s4, out, tables, [] { return D(1, 6, 2024); }, {}};
        CalcIska(ctx, st);
        if (afterCalc) afterCalc();
    }
    NispahSource source() {
        return NispahSource{s2, s4, out, st, compute ? std::function<void()>([this] { calc(); }) : nullptr};
    }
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
    bool print(Deal& d, double height = RecordingSurface::kDefaultHeight) {
        surface_ = std::make_unique<RecordingSurface>(std::make_shared<Recording>(),
                                                      RecordingSurface::kDefaultWidth, height);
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
