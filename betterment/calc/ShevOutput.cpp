#include "betterment/calc/ShevOutput.h"

#include <cmath>

#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/FileFault.h"
#include "lib/mdlMadad.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"

namespace betterment {

namespace {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

constexpr const char* kCalcTitle = "חישוב מס שבח";
constexpr const char* kGilumMaleTitle = "חישוב גילום מלא";
constexpr const char* kGilumChelkiTitle = "חישוב גילום חלקי (הלכת פרנודי)";

double round3(double x) { return plat::roundHalfEven(x * 1000) / 1000; }

// Puts a value back unless told the change is kept.
class Restore {
public:
    Restore(double& field) : field_(field), kept_(field) {}
    ~Restore() {
        if (!keep_) field_ = kept_;
    }
    void keep() { keep_ = true; }

private:
    double& field_;
    double kept_;
    bool keep_ = false;
};

// The warnings of a computation (the estimated additional deduction), each
// purchase's once in a command.
// They are shown while the command lasts, on every path out of it.
class ShowingNotices {
public:
    explicit ShowingNotices(std::unique_ptr<NoticeOncePerPurchase>& notices) : notices_(notices) {
        notices_ = std::make_unique<NoticeOncePerPurchase>(
            [](const std::string& title, const std::string& text) { plat::sys::msgBox(text, title, Icon::Warning); });
    }
    ~ShowingNotices() { notices_.reset(); }
    ShowingNotices(const ShowingNotices&) = delete;
    ShowingNotices& operator=(const ShowingNotices&) = delete;

private:
    std::unique_ptr<NoticeOncePerPurchase>& notices_;
};

// A failure of a computation or its printout in the family's words. A
// failure of a database is one of the tax tables, the one database they
// read: told as every program tells a file it cannot use, naming it.
std::string describeFault(const std::exception& e) {
    if (const auto* d = dynamic_cast<const plat::db::DbError*>(&e)) {
        const std::filesystem::path tables = lib::mdlMadad::MadadDatabasePath();
        if (!d->description().starts_with(lib::onFileText(tables, std::string()))) return lib::onFileText(tables, e);
    }
    return plat::sys::describe(e);
}

}  // namespace

void TellRefusal(const CalcRefused& e, const std::string& title) {
    if (ShevInput* in = gShevInput(); in && !e.field().empty())
        return in->ShowInputError(e.field(), e.what(), title);
    plat::sys::msgBox(e.what(), title, Icon::Critical);
}

ShevOutput::ShevOutput() {
    for (auto& p : pages_) p = std::make_unique<Page>();
}

ShevOutput::~ShevOutput() = default;

void ShevOutput::setDeal(IS2Data& is2, IS3Data& is3, IS4Data& is4, std::function<void()> setGilumSum) {
    is2_ = &is2;
    is3_ = &is3;
    is4_ = &is4;
    setGilumSum_ = std::move(setGilumSum);
}

void ShevOutput::setDeal(ShevInput& input) {
    betterment::IS2& is2 = input.IS2();
    setDeal(is2, input.IS3(), input.IS4(), [&is2] { is2.SetGilumSum(); });
    if (!pressPageButton)
        pressPageButton = [&input](int pageNo) {
            if (input.frame()) input.frame()->pressPageButton(pageNo);
        };
}

void ShevOutput::setPage(int pageNo, std::unique_ptr<Page> p) {
    if (pageNo < 1 || pageNo > 5) plat::raise(plat::ErrSubscript);
    pages_[static_cast<size_t>(pageNo - 1)] = p ? std::move(p) : std::make_unique<Page>();
}

ShevOutput::Page& ShevOutput::page(int pageNo) {
    if (pageNo < 1 || pageNo > 5) plat::raise(plat::ErrSubscript);
    return *pages_[static_cast<size_t>(pageNo - 1)];
}

CalcContext ShevOutput::context() {
    if (!is2_) throw CalcRefused("אין עיסקה פתוחה לחישוב.");
    if (!tables_) {
        if (!ownTables_) ownTables_ = std::make_unique<LibTaxTables>();
        tables_ = ownTables_.get();
    }
    CalcContext ctx{*is2_, *is3_, *is4_, res_, *tables_, today, {}};
    if (notices_) ctx.notice = [this](int i, const std::string& title, const std::string& text) { (*notices_)(i, title, text); };
    return ctx;
}

void ShevOutput::CalcIska() { compute(true); }

void ShevOutput::compute(bool newComputation) {
    CalcContext ctx = context();
    if (newComputation) ctx.tables.NewComputation();
    betterment::CalcIska(ctx, st_);
    res_.IndexNotice = IndexStandInText(ctx.tables.IndexStandIns());
}

void ShevOutput::CalcIskaShowingNotices() {
    if (notices_) return CalcIska();  // within a command that shows them already
    const ShowingNotices showing(notices_);
    CalcIska();
}

std::string ShevOutput::dealName() const { return is2_ ? is2_->S2_ISKA_NAME : std::string(); }

void ShevOutput::ClearCalc() {
    res_.ClearCalc();
    for (auto& p : pages_) p->ClearCalc();
}

void ShevOutput::GoPage(int PageNo) {
    if (PageNo != -1 && (PageNo < 1 || PageNo > 5)) plat::raise(plat::ErrSubscript);
    if (current_ != -1) page(current_).HideScreen();
    current_ = PageNo;
    if (PageNo != -1) page(PageNo).ShowScreen();
    if (pressPageButton) pressPageButton(PageNo);
}

void ShevOutput::FlipPage(int KeyCode) {
    if (KeyCode == kKeyPageDown && current_ >= 1 && current_ < 5) {
        GoPage(current_ == 2 && st_.gRechishaCnt == 1 ? 4 : current_ + 1);
    } else if (KeyCode == kKeyPageUp && current_ > 1) {
        GoPage(current_ == 4 && st_.gRechishaCnt == 1 ? 2 : current_ - 1);
    }
}

void ShevOutput::PrintCalc(int CurrPage) {
    const ShowingNotices showing(notices_);
    try {
        CalcIska();
        printer_ = openPrint ? openPrint(dealName()) : std::make_unique<clsPrint>(dealName());
        clsPrint& P = *printer_;
        if (P.PrintHeader(CurrPage == 5 ? "חישוב מס רכישה" : kCalcTitle) < 0)
            return;  // the letterhead has shown why
        P.NextLine(1);
        if (CurrPage != 0) {
            page(current_).PrintScreen(P);
        } else {
            const int n = st_.gRechishaCnt;
            // Each page's sections begin where the page has room for their
            // titles, heads and first rows, and keep each result with the
            // rows it closes: they break where they must themselves.
            for (int i = 1; i <= 5; ++i) {
                if (i == 2) P.NextLine(5);
                if (i == 3 && n > 1) P.NextLine(3);
                if (i == 4) P.NextLine(3);
                if (i == 5) P.NextLine(5);
                if (i == 3 && n <= 1) continue;
                page(i).PrintScreen(P);
            }
        }
        P.PrintEndPage(true);
        printer_.reset();
        return;
    } catch (const std::exception& e) {
        if (printer_) printer_->Abort();  // nothing of a failed printout is sent
        printer_.reset();
        // A refused computation in its own words, at the box it names.
        if (const auto* refused = dynamic_cast<const CalcRefused*>(&e); refused && !refused->field().empty())
            TellRefusal(*refused, "שגיאת הדפסה");
        else
            lib::PrintJob::tellFailure(e, refused ? std::string(e.what())
                                                  : lib::PrintJob::failureText(e, describeFault(e),
                                                                               "התדפיס הופסק.\nהודעת שגיאה: "));
    }
}

void ShevOutput::PrintMasRechisha() {
    const int kept = current_;
    current_ = 5;
    try {
        PrintCalc(5);
    } catch (...) {
        current_ = kept;
        throw;
    }
    current_ = kept;
}

bool ShevOutput::DoCalc(int mode) {
    const ShowingNotices showing(notices_);
    bool shown = false;
    try {
        if (mode == 2) {
            GilumMale();
        } else if (mode == 3) {
            GilumChelki();
        } else {
            CalcIska();
            if (mode == 1 && !res_.OP4.P4_MISSING.empty())
                plat::sys::msgBox(res_.OP4.P4_MISSING, "מס רכישה", Icon::Warning);
            shown = true;
        }
    } catch (const CalcRefused& e) {
        TellRefusal(e, kCalcTitle);
    } catch (const std::exception& e) {
        plat::sys::msgBox("החישוב לא בוצע.\nהודעת שגיאה: " + describeFault(e), kCalcTitle, Icon::Critical);
    }
    return shown;
}

namespace {

Answer askUpdate(double x, const char* title) {
    const std::string text = "סכום התמורה שחושב: " + mdlCommon::Dbl2Str(x, 2, false) + "\n" +
                             "האם לעדכן העיסקה שבעריכה?         ";
    return plat::sys::show(text, title, Icon::Information, Buttons::YesNo);
}

// The sale value found is offered as the deal will hold it: the asset value
// written into its box gives, by the page's own derivation, the very sale
// value offered, which is then stored, shown and computed. True when the
// user took it and the deal was given both.
bool offerSale(IS2Data& s2, double found, const char* title) {
    const double rate = s2.S2_S_RATE;
    const derived::AssetAndSale written =
        rate > 0 ? derived::AssetForSale(found, rate) : derived::AssetAndSale{0, found};
    if (askUpdate(written.sale, title) != Answer::Yes) return false;
    if (rate <= 0) {
        plat::sys::msgBox("\"החלק הנמכר\" (עמוד \"פרטי המכירה והרכישה\") הוא 0: לא ניתן לחשב את שווי הנכס כולו. העיסקה לא עודכנה.",
                          title, Icon::Warning);
        return false;
    }
    s2.S2_S_SUM = written.sale;
    s2.S2_S_TTL = written.asset;
    return true;
}

}  // namespace

void ShevOutput::GilumMale() {
    if (!is2_) throw CalcRefused("אין עיסקה פתוחה לחישוב.");
    IS2Data& s2 = *is2_;
    Restore sum(s2.S2_S_SUM);
    const double S0 = s2.S2_S_SUM;
    double x = 0;
    bool found = false;
    {
        plat::sys::Hourglass busy;
        double low = S0, high = S0 / 0.49 + 1000;
        int16_t n = 0;
        while (!(high < low || n > 100)) {
            s2.S2_S_SUM = (low + high) / 2;
            compute(n == 0);  // one search reads the tables as they stood when it began
            const double added = s2.S2_S_SUM - S0;
            const double mas = res_.OP1.P1_MAS_4;
            ++n;
            if (round3(mas) == round3(added) || (n > 99 && -5 < mas - added && mas - added < 5)) {
                x = s2.S2_S_SUM;
                found = true;
                break;
            }
            if (mas < added) high = s2.S2_S_SUM;
            else if (mas > added) low = s2.S2_S_SUM;
        }
    }
    if (!found) {
        plat::sys::msgBox("לא נמצא סכום תמורה שבו התוספת שווה למס. העיסקה לא עודכנה.", kGilumMaleTitle,
                          Icon::Warning);
        return;
    }
    if (!offerSale(s2, x, kGilumMaleTitle)) return;
    sum.keep();
    if (setGilumSum_) setGilumSum_();
}

void ShevOutput::GilumChelki() {
    if (!is2_) throw CalcRefused("אין עיסקה פתוחה לחישוב.");
    IS2Data& s2 = *is2_;
    Restore sum(s2.S2_S_SUM);
    const double S0 = s2.S2_S_SUM;
    {
        plat::sys::Hourglass busy;
        CalcIska();
        s2.S2_S_SUM = S0 + res_.OP1.P1_MAS_4;
    }
    if (!offerSale(s2, s2.S2_S_SUM, kGilumChelkiTitle)) return;
    sum.keep();
    if (setGilumSum_) setGilumSum_();
}

}  // namespace betterment
