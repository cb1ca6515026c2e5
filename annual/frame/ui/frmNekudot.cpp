// The form of input page 6, credit points (items 54-64): the facts on the
// right, the registered spouse's column in the middle, the spouse's column for
// items 60 to 64 on the left; the six children counts of item 58 under their
// age heads.
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QStyle>
#include <algorithm>

#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"
#include "platform/ui/free_room.h"

namespace annual {

using namespace look;

namespace {

constexpr int kRow = 255;        // captions, check boxes and count boxes
constexpr int kTall = 315;       // date boxes and lists
constexpr int kCapLeft = 4700;   // item captions end at 8715
constexpr int kCapWidth = 4015;
constexpr int kListWidth = 1215;  // a studies list without the focus
constexpr int kListWide = 2300;   // ... and with it

constexpr K::Look kPurple{.fore = K::colour::Purple};

constexpr ControlSpec caption(std::string_view text, int top, int width = kCapWidth) {
    return cap(text, kCapLeft, top, width, kRow);
}
constexpr ControlSpec codeAt(std::string_view text, int left, int top) { return code(text, left, top, 435); }
// A check box whose caption is its code ("020:").
constexpr ControlSpec tick(std::string_view name, std::string_view codeText, int left, int top) {
    return {.name = name, .kind = K::Ctl::Check, .left = left, .top = top, .width = 735, .height = kRow,
            .caption = codeText, .look = K::looks::code};
}
constexpr ControlSpec small(std::string_view name, int left, int top, int width = 345) {
    return {.name = name, .kind = K::Ctl::Count, .left = left, .top = top, .width = width, .height = kRow};
}
constexpr ControlSpec when(std::string_view name, int left, int top) {
    return {.name = name, .kind = K::Ctl::Date, .left = left, .top = top, .width = 1125, .height = kTall};
}
constexpr ControlSpec studies(std::string_view name, int left, int top) {
    return {.name = name, .kind = K::Ctl::Combo, .left = left, .top = top, .width = kListWidth, .height = kTall};
}
constexpr ControlSpec purple(std::string_view text, int left, int top, int width) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRow,
            .caption = text, .look = kPurple};
}
constexpr ControlSpec spouse(int top) { return purple("בן/בת הזוג", 1680, top, 1200); }

constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("יג. נקודות זיכוי", 7080, 0, 1800),
    range("סעיפים 54-64", 120, 0),

    caption("54 תושב", 300),
    tick("N020", "020:", 3960, 300),
    caption("55. בן/בת זוג", 700),
    tick("N021", "021:", 3960, 700),
    caption("56. בן/בת זוג עוזר/ת בהשגת הכנסה", 1100),
    tick("N025", "025:", 3960, 1100),
    caption("57. תשלום מזונות - נשוי/אה שנית", 1500),
    tick("N028", "028:", 3960, 1500),

    // Item 58: children in one's care by their age in the tax year.
    caption("58. ילדים סמוכים שגילם בשנת המס :", 1900),
    purple("נולד", 3825, 1920, 435),
    purple("2-1", 3325, 1920, 435),
    purple("3", 2825, 1920, 435),
    purple("5-4", 2325, 1920, 435),
    purple("17-6", 1825, 1920, 435),
    purple("18", 1325, 1920, 435),
    codeAt("260:", 4200, 2250),
    small("N260_1", 3750, 2250, 435),
    small("N260_2", 3250, 2250, 435),
    small("N260_3", 2750, 2250, 435),
    small("N260_4", 2250, 2250, 435),
    small("N260_5", 1750, 2250, 435),
    small("N260_6", 1250, 2250, 435),

    caption("59. משפחה חד הורית", 3000),
    tick("N026", "026:", 3960, 3000),

    caption("60. השתתפות בכלכלת ילדים שאינם סמוכים", 3400),
    spouse(3400),
    tick("N029", "029:", 3960, 3400),
    tick("N129", "129:", 1080, 3400),

    caption("61. מספר נתמכים נטולי יכולת פיסית", 3800),
    spouse(3800),
    codeAt("023:", 4200, 3800),
    small("N023", 3840, 3800),
    codeAt("131:", 1320, 3800),
    small("N131", 960, 3800),

    caption("62. עולה חדש - תאריך עליה :", 4200),
    spouse(4200),
    when("OleDateM", 3080, 4200),
    when("OleDateF", 200, 4200),

    caption("63. חייל משוחרר - תאריך שחרור מסדיר", 4600),
    spouse(4600),
    codeAt("224:", 4200, 4600),
    when("N224", 3080, 4600),
    codeAt("324:", 1320, 4600),
    when("N324", 200, 4600),

    cap("מספר חודשי שירות מלאים", kCapLeft, 4950, 3775, kRow),
    spouse(4950),
    codeAt("024:", 4200, 4950),
    small("N024", 3840, 4950),
    codeAt("124:", 1320, 4950),
    small("N124", 960, 4950),

    caption("64. סיום לימודים לתואר אקדמי או לימודי הוראה", 5300),
    spouse(5300),
    codeAt("181:", 4200, 5300),
    studies("N181", 2970, 5300),
    codeAt("182:", 1320, 5300),
    studies("N182", 90, 5300),
};

// Pointed at, a list tells its chosen entry whole.
class NamesItsEntry : public QObject {
public:
    explicit NamesItsEntry(QComboBox* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == list_ && e->type() == QEvent::ToolTip) list_->setToolTip(list_->currentText());
        return false;
    }

private:
    QComboBox* list_;
};

// A studies list widens towards 2300 twips while it has the focus, so that
// more of the chosen entry reads while the user is choosing, but only into the
// free room beside it on its row: every code and caption beside it stays in
// sight (the entry reads whole in the drop-down and when pointed at). It
// narrows back to its place when the focus leaves it; opening its drop-down
// keeps it as it is.
class WidenOnFocus : public QObject {
public:
    WidenOnFocus(InputForm& form, QComboBox* list, int left, int top)
        : QObject(list), form_(form), list_(list), left_(left), top_(top) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != list_) return false;
        if (e->type() == QEvent::FocusIn) {
            list_->setGeometry(form_.place(left_, top_, kListWidth, kTall));
            list_->setGeometry(plat::ui::widenedIntoFreeRoom(list_, plat::ui::px(kListWide)));
        } else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            list_->setGeometry(form_.place(left_, top_, kListWidth, kTall));
        }
        return false;
    }

private:
    InputForm& form_;
    QComboBox* list_;
    int left_, top_;
};

// A studies list reads right to left; its drop-down shows every entry whole,
// and the box tells the chosen entry whole when pointed at.
void showEntriesWhole(QComboBox* list) {
    list->setLayoutDirection(Qt::RightToLeft);
    list->view()->setLayoutDirection(Qt::RightToLeft);
    const auto fitEntries = [list] {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
        list->view()->setMinimumWidth(widest + 2 * list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    };
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, fitEntries);
    list->installEventFilter(new NamesItsEntry(list));
}

}  // namespace

void buildFrmNekudot(InputForm& form) {
    form.addTable(kControls, {"N020",   "N021",   "N025",   "N028",   "N260_1",   "N260_2",   "N260_3",
                              "N260_4", "N260_5", "N260_6", "N026",   "N029",     "N129",     "N023",
                              "N131",   "OleDateM", "OleDateF", "N224", "N324",   "N024",     "N124",
                              "N181",   "N182"});
    // The supported persons and the months of service are tested as amounts.
    for (const char* box : {"N023", "N131", "N024", "N124"}) form.setFieldCheck(box, FieldCheck::Sum);
    for (const auto& [name, left] : {std::pair{"N181", 2970}, std::pair{"N182", 90}}) {
        QComboBox* list = form.combo(name);
        showEntriesWhole(list);
        list->installEventFilter(new WidenOnFocus(form, list, left, 5300));
    }
}

}  // namespace annual
