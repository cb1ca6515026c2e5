// Femtar10: the ten pages of a large form-6111 report, with the texts the
// pages paint beside their boxes.
#include <QFontMetrics>
#include <cmath>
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
        const QRect place = PageView::textPlace(it);
        const QRect ink = QFontMetrics(PageView::textFont(it))
                              .boundingRect(place, PageView::textFlags(it) | Qt::AlignVCenter, QString::fromStdString(it.text));
        out.push_back({"\"" + it.text + "\"", ink, place.adjusted(-1, -4, 1, 4)});
    }
    return out;
}

// Whether a text stands within a width in a font at a size.
bool fitsAt(QFont f, double points, const QString& text, int width) {
    f.setPointSizeF(points);
    return QFontMetricsF(f).horizontalAdvance(text) <= width;
}

// Every text of a page at its own size times the display size's scale; a
// smaller one only where its text does not fit its place at that size.
std::vector<std::string> sizeFaults(const PageView& view) {
    std::vector<std::string> faults;
    auto check = [&](const std::string& what, double shown, double design, bool fits) {
        if (std::abs(shown - design) < 0.01 || (shown < design && !fits)) return;
        faults.push_back(what + " at " + std::to_string(shown) + " pt, its size " + std::to_string(design) + " pt");
    };
    for (QWidget* w : view.findChildren<QWidget*>()) {
        const double design = view.designPoints(w);
        if (design <= 0) continue;
        const auto* l = qobject_cast<QLabel*>(w);
        const bool fits = !l || fitsAt(l->font(), design, l->text(), l->contentsRect().width());
        check(w->objectName().toStdString(), w->font().pointSizeF(), design, fits);
    }
    for (const DrawItem& it : pageImage(view.number(), view.scale()))
        if (it.kind == DrawItem::Text && !it.text.empty())
            check("\"" + it.text + "\"", PageView::textFont(it).pointSizeF(), it.points,
                  fitsAt(PageView::textFont(it), it.points, QString::fromStdString(it.text), PageView::textPlace(it).width()));
    return faults;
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

// At each display size every page shows its texts at their own sizes, whole
// and apart.
TEST_F(FemtarScreens, EveryPageOfALargeReportKeepsItsTextsApart) {
    for (int res : {1, 2, 3}) {
        window_->ChangeRes(res);
        for (int p = 1; p <= kPageCount; ++p) {
            window_->ShowPage(p);
            testsupport::settle();
            PageView* view = window_->page(p);
            const std::string name = "femtar-size" + std::to_string(res) + "-page" + std::to_string(p);
            faultsOf(view, name);
            EXPECT_EQ(sizeFaults(*view), std::vector<std::string>{}) << name;
            EXPECT_EQ(testsupport::layoutFaults(view, paintedTexts(*view)), std::vector<std::string>{}) << name;
        }
    }
}

}  // namespace
}  // namespace form6111::test
