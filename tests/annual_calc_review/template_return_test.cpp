// A new return as a new user starts it: the template row of the shipped yearly
// database opened, a salary typed and nothing else, computed. The template
// makes the filer a resident, so the credit points of a resident are given.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "taxreturn/pages/YearlyDb.h"
#include "tests/support/computed_return.h"
#include "tests/support/temp_folder.h"

namespace annual::reviewtest {
namespace {

namespace fs = std::filesystem;

class FlatIndex : public IndexSource {
public:
    double GetMadad(plat::Date) override { return 112.5; }
};

fs::path shippedTemplate(int32_t year) {
    const char* dir = std::getenv("VARNEL_TEST_DATA");
    return fs::path(dir && *dir ? dir : VARNEL_FAMILY_DIR) / yearlydb::TemplateName(year);
}

struct NewReturnCase {
    int32_t year;
    int32_t taxDue;
};

class NewReturnFromTemplate : public ::testing::TestWithParam<NewReturnCase> {};

TEST_P(NewReturnFromTemplate, ASalaryAloneGetsTheResidentsCredits) {
    const NewReturnCase c = GetParam();
    const fs::path dir = testsupport::freshTempFolder("template_return_");
    const fs::path db = dir / yearlydb::FileName(c.year);
    fs::copy_file(shippedTemplate(c.year), db);
    {
        testsupport::ComputedReturn<FlatIndex> r(c.year, plat::DateSerial(c.year + 1, 6, 30));
        r.in.setDBName(db);
        r.in.OpenNishum(yearlydb::kTemplateId);
        EXPECT_TRUE(r.nk().N020);
        r.y().N158 = 100000;
        r.compute();
        EXPECT_EQ(r.main().MasMagiaM, c.taxDue);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Years, NewReturnFromTemplate,
                         ::testing::Values(NewReturnCase{2019, 5085}, NewReturnCase{2018, 5173}),
                         [](const auto& i) { return std::to_string(i.param.year); });

}  // namespace
}  // namespace annual::reviewtest
