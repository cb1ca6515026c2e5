// Femtar10: the ten pages of a large form-6111 report, with the texts the
// pages paint beside their boxes.
#include <QFontMetrics>
#include <QLineEdit>

#include "form6111/core/PageImage.h"
#include "form6111/ui/PageView.h"
#include "form6111/ui/frmMain.h"
#include "platform/ui/ui.h"
#include "screens.h"
#include "tests/form6111_core/fixture.h"

namespace form6111::test {
namespace {

using familyscreens::faultsOf;

// The texts a page paints (its title, the line codes, the section names), in
// the font and at the place the page draws them.
std::vector<testsupport::DrawnText> paintedTexts(const PageView& view) {
    std::vector<testsupport::DrawnText> out;
    for (const DrawItem& it : pageImage(view.number(), view.scale())) {
        if (it.kind != DrawItem::Text || it.text.empty()) continue;
        using plat::ui::px;
        const QRect place(px(it.rect.left), px(it.rect.top), std::max(1, px(it.rect.width)),
                          std::max(1, px(it.rect.height)));
        QFont f("Arial");
        f.setPointSizeF(std::max(1.0, it.points * 0.8));
        f.setBold(it.bold);
        const int align = it.align == 1 ? int(Qt::AlignLeft | Qt::AlignAbsolute)
                          : it.align == 0 ? int(Qt::AlignRight | Qt::AlignAbsolute)
                                          : int(Qt::AlignHCenter);
        const QRect ink = QFontMetrics(f).boundingRect(place, align | Qt::AlignVCenter, QString::fromStdString(it.text));
        out.push_back({"\"" + it.text + "\"", ink, place.adjusted(-1, -4, 1, 4)});
    }
    return out;
}

class FemtarScreens : public StoredReports {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        StoredReports::SetUp();
        report_->setText("txtShem", "כהן-אברהמי יהושע בן ציון");
        report_->setText("txtTik", "012345678");
        report_->setText("txtTZ", "012345678");
        for (int p = 1; p <= kPageCount; ++p) {
            PageState& s = report_->page(p);
            for (size_t g = 0; g < s.boxes.size(); ++g)
                for (size_t i = 0; i < s.boxes[g].size(); ++i) {
                    const BoxRef b{p, int(g), int(i)};
                    report_->box(b) = "9876543";
                    report_->leaveAmount(b);
                }
        }
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("012345678");
        window_->show();
        testsupport::settle();
    }
    void TearDown() override {
        messages_->script({plat::sys::Answer::No});
        window_.reset();
        testsupport::settle();
        StoredReports::TearDown();
    }
    std::unique_ptr<frmMain> window_;
};

TEST_F(FemtarScreens, EveryPageOfALargeReportKeepsItsTextsApart) {
    for (int p = 1; p <= kPageCount; ++p) {
        window_->ShowPage(p);
        testsupport::settle();
        PageView* view = window_->page(p);
        const std::string name = "femtar-page" + std::to_string(p);
        faultsOf(view, name);
        EXPECT_EQ(testsupport::layoutFaults(view, paintedTexts(*view)), std::vector<std::string>{}) << name;
    }
}

}  // namespace
}  // namespace form6111::test
