// Every box and label frame of every page, read off the page as drawn at
// each display size: where two boxes stand side by side, the line between
// them is there too.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "form6111/core/PageImage.h"
#include "form6111/ui/frmMain.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/qt_app.h"

namespace form6111::test {
namespace {

using testsupport::settle;

class FramesDrawn : public StoredReports {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        StoredReports::SetUp();
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("");
        window_->show();
        settle();
    }
    void TearDown() override {
        messages_->script({plat::sys::Answer::No});
        window_.reset();
        settle();
        StoredReports::TearDown();
    }
    std::unique_ptr<frmMain> window_;
};

// The pixels of a frame's four lines that are not in a frame's colour.
std::string missingEdges(const QImage& img, const QRect& line, const std::set<QRgb>& inks) {
    std::string out;
    auto check = [&](const char* side, QPoint from, QPoint step, int count) {
        int missing = 0;
        for (int k = 0; k < count; ++k) {
            const QPoint at = from + step * k;
            if (img.rect().contains(at) && !inks.count(img.pixel(at) & 0xFFFFFF)) ++missing;
        }
        if (missing) out += std::string(" ") + side + " (" + std::to_string(missing) + " px)";
    };
    check("left", line.topLeft(), {0, 1}, line.height());
    check("right", line.topRight(), {0, 1}, line.height());
    check("top", line.topLeft(), {1, 0}, line.width());
    check("bottom", line.bottomLeft(), {1, 0}, line.width());
    return out;
}

TEST_F(FramesDrawn, EveryFrameIsDrawnWholeAtEverySize) {
    int frames = 0;
    for (int res : {1, 2, 3}) {
        window_->ChangeRes(res);
        for (int p = 1; p <= kPageCount; ++p) {
            window_->ShowPage(p);
            settle();
            PageView* v = window_->page(p);
            const QImage img = v->grab().toImage();
            const auto items = pageImage(p, v->scale());
            std::set<QRgb> inks;
            for (const DrawItem& it : items)
                if (it.kind == DrawItem::Frame) inks.insert(it.colour);
            for (const DrawItem& it : items) {
                if (it.kind != DrawItem::Frame) continue;
                // The frame's lines run just outside the place of its box.
                const QRect place = PageView::textPlace(it);
                const QRect line(place.left() - 1, place.top() - 1, place.width() + 2, place.height() + 2);
                const std::string missing = missingEdges(img, line, inks);
                EXPECT_EQ(missing, "") << "size " << res << ", page " << p << ", the frame at " << it.rect.left
                                       << "," << it.rect.top << " lacks its line on the" << missing;
                ++frames;
            }
        }
    }
    EXPECT_GT(frames, 0);
}

}  // namespace
}  // namespace form6111::test
