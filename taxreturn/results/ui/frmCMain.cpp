// frmCMain: result page 1, the summary. The rows stay at their designed places;
// only the levy row and the exemption of the interest row show or hide.
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>

#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/results/ui/ResultScreens.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/masked_edit.h"

namespace taxreturn {

namespace {

using plat::ui::ControlSpec;
namespace look = resultlook;

constexpr int kWidth = 9000, kHeight = 6420;
constexpr int kColM = 2520, kColF = 480, kColJoint = 1440, kValueWidth = 1335, kValueHeight = 255;
constexpr int kCaptionHeight = 195;

// Enter in the date box goes to the interest-date entry, not to the next control.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        onEnter_();
        return true;
    }

private:
    std::function<void()> onEnter_;
};

void label(ResultForm& f, const std::string& name, int left, int top, int width, int height, const std::string& caption,
           plat::ui::Look lk) {
    f.add(ControlSpec{name, plat::ui::Ctl::Label, left, top, width, height, caption, lk});
}

}  // namespace

ResultForm* CMainScreen::build() {
    auto* f = new ResultForm("frmCMain", kWidth, kHeight);

    label(*f, "lblDetHead", 2520, 120, 4500, 255, resultrows::kMainTitle, look::label(look::DarkRed));
    label(*f, "Label35(1)", 4200, 480, 615, kCaptionHeight, "פירוט", look::label(look::DarkRed, true));
    label(*f, "Label35(0)", kColM, 480, kValueWidth, kCaptionHeight, resultrows::kRegisteredHead,
          look::label(look::DarkRed, true));
    label(*f, "Label35(2)", kColF, 480, kValueWidth, kCaptionHeight, resultrows::kSpouseHead,
          look::label(look::DarkRed, true));

    for (const resultrows::MainRow& r : resultrows::mainRows()) {
        const bool subtotal = r.printCol == 10;
        const bool dated = r.joint == &CMainValues::Ribit || r.joint == &CMainValues::Itra;
        const int capLeft = dated ? 6600 : 4920;
        label(*f, resultrows::element("lblDet", r.det), capLeft, r.top, 8895 - capLeft, kCaptionHeight, r.caption,
              look::label(subtotal ? look::Blue : look::Purple));
        const auto valueLook = look::label(subtotal ? look::Blue : plat::ui::kDefault);
        if (r.m) label(*f, r.nameM, kColM, r.top, kValueWidth, kValueHeight, ".", valueLook);
        if (r.f) label(*f, r.nameF, kColF, r.top, kValueWidth, kValueHeight, ".", valueLook);
        if (r.joint) label(*f, r.nameJoint, kColJoint, r.top, kValueWidth, kValueHeight, ".", valueLook);
        if (r.detailPage) {
            const std::string name = resultrows::element("cmdDetails", r.detailPage);
            auto* b = static_cast<QPushButton*>(f->add(ControlSpec{
                name, plat::ui::Ctl::Button, 4440, r.top - 30, 420, kValueHeight, "F" + std::to_string(r.detailPage + 1)}));
            const int pageNo = r.detailPage;
            QObject::connect(b, &QPushButton::clicked, f, [this, pageNo] {
                ResultUi::guarded([&] { ui().out().GoPage(static_cast<int16_t>(pageNo)); });
            });
        }
    }

    // The interest row: the date box with its picker, and the exemption.
    auto* box = static_cast<plat::ui::MaskedEdit*>(
        f->add(ControlSpec{"RibitDate", plat::ui::Ctl::Date, 5280, 5340 - 45, 1215, 285}));
    box->installEventFilter(new EnterFilter(box, [this] { RibitDateEnter(); }));
    // Leaving the box (Tab, a click) and any action of the page while the
    // keyboard is in it act on the date typed as Enter does: the page, its
    // printout and the pages it leads to never go on with another date than
    // the one it shows.
    f->setCheck(box, [this] { return actOnRibitDate(); });
    plat::ui::checkBeforeActions(box, [f = QPointer<ResultForm>(f)] { return !f || !f->isVisible() || f->checkFocused(); });
    auto* picker = new DatePicker;
    f->addControl("dtRibitDate", picker, 5025, 5340 - 45, 255, 285);
    QObject::connect(picker, &DatePicker::picked, f, [this, box](const QDate& d) {
        box->setText8(d.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
        RibitDateEnter();
    });
    label(*f, "lblPtor", 3900, 5340, 1000, kCaptionHeight, "בניכוי פטור", look::label(look::Purple));
    label(*f, "PtorRibit", 3885 - kValueWidth, 5340, kValueWidth, kValueHeight, ".", look::label());
    label(*f, "ItraDate", 6495 - kValueWidth, 5790, kValueWidth, kValueHeight, ".", look::label());

    f->addRule("Line2(0)", kColM, kColM + kValueWidth, 1800, 1, look::Green);
    f->addRule("Line2(1)", kColF, kColF + kValueWidth, 1800, 1, look::Green);
    f->addRule("Line2(2)", kColM, kColM + kValueWidth, 4830, 1, look::Green);
    f->addRule("Line2(3)", kColF, kColF + kValueWidth, 4830, 1, look::Green);
    f->addRule("Line2(4)", kColJoint, kColJoint + kValueWidth, 5625, 1, look::Green);
    f->addRule("Line2(5)", kColJoint, kColJoint + kValueWidth, 6075, 2, look::Green);

    f->setTabOrder({"RibitDate"});
    return f;
}

resultrows::Layout CMainScreen::layout() const { return resultrows::layoutMain(*this, ui().year().year); }

void CMainScreen::RibitDateEnter() { actOnRibitDate(); }

bool CMainScreen::actOnRibitDate() {
    ResultForm* f = form();
    if (!f) return true;
    bool stands = true;
    ResultUi::guarded([&] {
        plat::ui::MaskedEdit* box = f->edit("RibitDate");
        const std::string text = box->text8();
        const std::string inForce = mdlFunction::FormatDate(RibitDate);
        // The date the page's figures are computed to: nothing to do.
        if (text == inForce) return;
        if (mdlFunction::IsBlank(text) || text == mdlFunction::EmptyDate) {
            // A box emptied shows the date in force again: the page and its
            // printout go on with it.
            Var2Map();
            return;
        }
        // A date of the years the forms hold, as every date box of the return.
        if (plat::ui::MaskedEdit::isHeldDate(text)) {
            // The computation takes its figures and the date over only when
            // it succeeds; a refused one leaves the page as it was, and the
            // box shows the date in force again.
            const plat::Date date = mdlFunction::Str2Date(text);
            try {
                if (ui().hooks().calcRibit) ui().hooks().calcRibit(date);
            } catch (const std::exception& e) {
                ui().out().ShowScreen();
                plat::sys::show(plat::sys::describe(e) + ".\nהסכומים והתאריך שבדף נשארו כפי שהיו.",
                                lib::ui::programTitle(), plat::sys::Icon::Warning, plat::sys::Buttons::Ok);
                stands = false;
                return;
            }
            ui().out().ShowScreen();
            return;
        }
        // Back in the box after the message, the refused date selected whole.
        stands = false;
        plat::ui::refuse(box, [] {
            plat::sys::show("תאריך לא חוקי", "חישוב ריבית", plat::sys::Icon::Warning, plat::sys::Buttons::Ok);
        });
    });
    return stands;
}

}  // namespace taxreturn
