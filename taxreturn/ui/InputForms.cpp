#include "taxreturn/ui/InputForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>
#include <map>

#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/ui/FieldChecks.h"
#include "taxreturn/ui/InputFormLook.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/value/value.h"

namespace taxreturn {

using plat::ui::MaskedEdit;

namespace {

const char* const kFieldTitle = "סולרן";
// The number of characters a text box takes from the keyboard.
const char* const kTypingLimit = "typingLimit";

std::map<std::string, InputFormBuilder, std::less<>>& builders() {
    static std::map<std::string, InputFormBuilder, std::less<>> b;
    return b;
}

InputFormHost& host() {
    static InputFormHost h;
    return h;
}

// A failure inside an event of the form is told to the user; the program goes on.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const PageRefused& e) {
        plat::sys::show(e.what(), kFieldTitle, plat::sys::Icon::Warning);
    } catch (const plat::NumberedError& e) {
        plat::sys::show(std::to_string(e.number()) + ": " + errorText(e), kFieldTitle, plat::sys::Icon::Critical);
    } catch (const std::exception& e) {
        plat::sys::show(errorText(e), kFieldTitle, plat::sys::Icon::Critical);
    }
}

using CheckFn = bool (*)(MaskedEdit&);
CheckFn checkFn(FieldCheck c) {
    switch (c) {
    case FieldCheck::Sum: return &mdlFunction::CheckSum;
    case FieldCheck::Number: return &mdlFunction::CheckNumber;
    case FieldCheck::Date: return &mdlFunction::CheckDate;
    case FieldCheck::Rate: return &mdlFunction::CheckRate;
    case FieldCheck::None: break;
    }
    return nullptr;
}

// The text of a box as its leave check last took it: a value the page warned
// of is taken as typed once the warning was given.
const char* const kTakenText = "takenText";

bool taken(const MaskedEdit& box) {
    const QVariant t = box.property(kTakenText);
    return t.isValid() && t.toString() == box.text();
}

ReturnInput* ownerOf(InputPage& page) { return dynamic_cast<ReturnInput*>(page.owner()); }

// Connects the form's controls to its page.
void wire(InputForm& form) {
    InputPage* page = &form.page();
    for (QWidget* w : form.tabOrder()) {
        const std::string name = form.nameOf(w);
        if (name.empty()) continue;
        if (auto* o = qobject_cast<QRadioButton*>(w)) {
            QObject::connect(o, &QRadioButton::clicked, &form, [page, name] { guarded([&] { page->OnClick(name); }); });
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QObject::connect(c, &QCheckBox::clicked, &form, [page, name] { guarded([&] { page->OnClick(name); }); });
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            QObject::connect(b, &QPushButton::clicked, &form, [page, name] { guarded([&] { page->OnClick(name); }); });
        } else if (auto* l = qobject_cast<QComboBox*>(w)) {
            QObject::connect(l, &QComboBox::activated, &form, [page, name] { guarded([&] { page->OnClick(name); }); });
        } else if (auto* e = qobject_cast<MaskedEdit*>(w)) {
            auto check = checkFn(form.fieldCheck(*e));
            if (!check) continue;
            QPointer<MaskedEdit> box(e);
            // Leaving the box, and before any action of its window while it
            // has the keyboard: its field check, then the page's rule (its
            // totals, its warnings). A warning keeps the keyboard in the box
            // as it is given, and the value is then taken as typed: the same
            // text is not warned of again, before an action or as the box is
            // left.
            form.setCheck(e, [page, name, box, check]() {
                if (!box) return false;
                if (taken(*box)) return true;
                if (!check(*box)) return false;
                bool ok = false;
                bool refused = false;
                try {
                    ok = page->AfterCheck(name);
                } catch (const PageRefused& err) {
                    refused = true;
                    plat::sys::show(err.what(), kFieldTitle, plat::sys::Icon::Warning);
                }
                if (box && !refused) box->setProperty(kTakenText, box->text());
                return ok;
            });
            QPointer<InputForm> f(&form);
            plat::ui::checkBeforeActions(
                e, [f] { return !f || f->checksSuspended() || !f->isVisible() || f->checkFocused(); });
        }
    }
    form.setKeyDownHandler([page](int keyCode, int) {
        if (ReturnInput* n = ownerOf(*page); n && page->isShown() && &n->Page(n->CurrentPage()) == page)
            guarded([&] { n->FlipPage(keyCode); });
    });
}

}  // namespace

// ---- the form -------------------------------------------------------------------

InputForm::InputForm(InputPage& page, std::string formName, QWidget* parent)
    : FormBase(kInputFormWidth, kInputFormHeight, parent), page_(page), formName_(std::move(formName)) {
    setObjectName(QString::fromStdString(formName_));
    setAutoFillBackground(true);
    // The forms are laid out for a small sans-serif face of 8 points.
    QFont f = font();
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nachlieli CLM"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8);
    setFont(f);
}

void InputForm::addTable(std::span<const plat::ui::ControlSpec> table, const std::vector<std::string_view>& tabOrder) {
    rows_.insert(rows_.end(), table.begin(), table.end());
    for (const auto& row : table) {
        QWidget* w = add(row);
        // A rule stands beneath the texts: a title's band or an item range
        // drawn over it hides it behind their letters.
        if (row.kind == plat::ui::Ctl::Line) w->lower();
        // The range of the items stands on the rule under the title and hides
        // the rule behind its text only, with a few pixels clear on each side.
        if (row.kind == plat::ui::Ctl::Label && row.look.fore == plat::ui::colour::Teal) {
            auto* l = static_cast<QLabel*>(w);
            l->setAutoFillBackground(true);
            plat::ui::setTextInset(l, {look::kRuleClear, 0, look::kRuleClear, 0});
            l->setFixedWidth(std::min(l->width(), l->sizeHint().width()));
        }
        // A title's band stands on the rule under it: where the rule comes out
        // beside the band, the title's text keeps clear of it.
        if (row.kind == plat::ui::Ctl::Label && row.look.back == look::kTitleGrey)
            plat::ui::setTextInset(static_cast<QLabel*>(w), {look::kRuleClear, 0, look::kRuleClear, 0});
    }
    if (!tabOrder.empty()) setTabOrder(tabOrder);
}

namespace {
// "158:" -> "158"; "" when the text is no code.
std::string codeOf(std::string_view text) {
    std::string t(plat::trim(std::string(text)));
    if (!t.empty() && t.back() == ':') t.pop_back();
    if (t.empty()) return {};
    for (char c : t)
        if (c < '0' || c > '9') return {};
    return t;
}
// "3. משכורת / שכ\"ע (לא כולל משמרות) :" -> "משכורת / שכ\"ע (לא כולל משמרות)": the
// caption without the item's number and letter and the colon at its end.
std::string captionWords(std::string_view text) {
    std::string t = plat::trim(std::string(text));
    while (!t.empty() && (t.back() == ':' || t.back() == ' ' || t.back() == '-')) t.pop_back();
    for (;;) {  // "5. א. " / "11. "
        size_t i = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        // An item's letter ("א. "), not the first letter of an abbreviation ("ת.ז.").
        if (i == 0 && t.size() > 3 && t.compare(2, 1, ".") == 0 && static_cast<unsigned char>(t[0]) == 0xD7 &&
            t[3] == ' ')
            i = 2;
        if (i == 0 || i >= t.size() || t[i] != '.') break;
        t = plat::trim(t.substr(i + 1));
    }
    return t;
}
}  // namespace

std::string InputForm::fieldLabel(std::string_view box) const {
    const plat::ui::ControlSpec* self = nullptr;
    for (const auto& r : rows_)
        if (r.name == box) self = &r;
    if (!self) return {};
    // The labels of its row that stand after it in reading order (to its right):
    // the nearest code, and the nearest caption that is no code.
    const int mid = self->top + self->height / 2;
    const plat::ui::ControlSpec* code = nullptr;
    const plat::ui::ControlSpec* caption = nullptr;
    for (const auto& r : rows_) {
        if (r.kind != plat::ui::Ctl::Label || r.container != self->container || r.caption.empty()) continue;
        if (mid < r.top || mid > r.top + std::max(r.height, 1)) continue;
        if (r.left < self->left + self->width / 2) continue;
        if (!codeOf(r.caption).empty()) {
            if (!code || r.left < code->left) code = &r;
        } else if (!caption || r.left < caption->left) {
            caption = &r;
        }
    }
    const std::string c = code ? codeOf(code->caption) : std::string();
    std::string words = caption ? captionWords(caption->caption) : std::string();
    // A box that its row names nowhere (a date box under its caption, the
    // boxes of an item whose caption stands on the row above them) is named
    // by the nearest caption above it, over the box or after it in reading order.
    if (!code && words.empty() && self->kind != plat::ui::Ctl::Check && self->kind != plat::ui::Ctl::Option) {
        constexpr int kTwoRows = 600;
        const plat::ui::ControlSpec* above = nullptr;
        for (const auto& r : rows_) {
            if (r.kind != plat::ui::Ctl::Label || r.container != self->container || r.caption.empty()) continue;
            if (r.top >= self->top || r.top < self->top - kTwoRows || !codeOf(r.caption).empty()) continue;
            const bool over = r.left < self->left + self->width && r.left + r.width > self->left;
            if (!over && r.left < self->left + self->width / 2) continue;
            if (!above || r.top > above->top || (r.top == above->top && r.left < above->left)) above = &r;
        }
        if (above) words = captionWords(above->caption);
    }
    // A check box or option button is named by its own caption.
    if (c.empty() && words.empty() && (self->kind == plat::ui::Ctl::Check || self->kind == plat::ui::Ctl::Option))
        words = captionWords(self->caption);
    if (c.empty() && words.empty()) return {};
    if (c.empty()) return "שדה " + words;
    return words.empty() ? "שדה " + c : "שדה " + c + " - " + words;
}

void InputForm::setFieldCheck(std::string_view box, FieldCheck check) {
    edit(box);  // a masked box of this form
    checks_[std::string(box)] = check;
}

FieldCheck InputForm::fieldCheck(const MaskedEdit& box) const {
    if (auto it = checks_.find(nameOf(&box)); it != checks_.end()) return it->second;
    if (box.kind() == MaskedEdit::Kind::Rate) return FieldCheck::Rate;
    if (box.format() == QLatin1String("#,##0")) return FieldCheck::Sum;
    if (box.format() == QLatin1String("0")) return FieldCheck::Number;
    if (box.mask() == QLatin1String("##/##/####")) return FieldCheck::Date;
    return FieldCheck::None;
}

void limitText(InputForm& form, std::initializer_list<std::pair<std::string_view, int>> limits) {
    for (const auto& [name, n] : limits) {
        QWidget* w = form.control(name);
        if (auto* m = qobject_cast<MaskedEdit*>(w)) {
            m->setLimit(n);
        } else {
            QLineEdit* e = form.textBox(name);
            e->setProperty(kTypingLimit, n);
            e->setMaxLength(std::max<int>(n, static_cast<int>(e->text().size())));
        }
    }
}

void wrapCaption(QAbstractButton* b) {
    const QFontMetrics fm(b->font());
    const int room = b->width() - 24;  // the indicator and its gap
    QStringList lines;
    QString line;
    for (const QString& word : b->text().split(QLatin1Char(' '))) {
        const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(next) > room) {
            lines << line;
            line = word;
        } else {
            line = next;
        }
    }
    lines << line;
    b->setText(lines.join(QLatin1Char('\n')));
}

void highlightButtons(InputForm& form) {
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::ButtonText, pal.color(QPalette::Highlight));
        b->setPalette(pal);
    }
}

void borderless(InputForm& form, std::initializer_list<std::string_view> frames) {
    for (auto name : frames) {
        QGroupBox* g = form.frame(name);
        g->setFlat(true);
        g->setTitle({});
        g->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
        // A frame without a border shows nothing of its own, but it cuts what
        // lies beyond it: it reaches down as far as its buttons do.
        int bottom = g->height();
        for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) bottom = std::max(bottom, c->geometry().bottom() + 1);
        if (bottom > g->height()) g->resize(g->width(), bottom);
    }
}

// ---- registry ---------------------------------------------------------------------

void registerInputForm(const std::string& formName, InputFormBuilder builder) {
    builders()[formName] = std::move(builder);
}

bool hasInputForm(std::string_view formName) { return builders().count(formName) != 0; }

InputForm* buildInputForm(InputPage& page, QWidget* parent) {
    auto it = builders().find(page.formName());
    if (it == builders().end()) return nullptr;
    auto* form = new InputForm(page, page.formName(), parent);
    it->second(*form);
    wire(*form);
    return form;
}

std::unique_ptr<PageForm> makeInputPageForm(InputPage& page) {
    InputForm* form = buildInputForm(page);
    if (!form) return nullptr;
    return std::make_unique<QtPageForm>(form);
}

void setInputFormHost(InputFormHost h) { host() = std::move(h); }

void installInputForms(const ReturnPageBuilders& forms) {
    const std::pair<const char*, ReturnPageBuilders::Builder> named[] = {
        {"frmPratim", forms.frmPratim},   {"frmYegia", forms.frmYegia},
        {"frmRechush", forms.frmRechush}, {"frmPturot", forms.frmPturot},
        {"frmNikuim", forms.frmNikuim},   {"frmNekudot", forms.frmNekudot},
        {"frmZikuim", forms.frmZikuim},   {"frmTashlumim", forms.frmTashlumim},
        {"frmKlaliim", forms.frmKlaliim},
    };
    for (const auto& [name, build] : named) registerInputForm(name, build);
    setPageFormFactory(&makeInputPageForm);
}

// ---- the page form ------------------------------------------------------------------

QtPageForm::QtPageForm(InputForm* form) : form_(form) {}

QtPageForm::~QtPageForm() {
    InputForm* form = form_.data();
    if (!form) return;
    // Taking the form down moves the focus: no box is checked any more.
    form->setChecksSuspended(true);
    form->setKeyDownHandler({});
    if (shown_ && host().removeChild) {
        host().removeChild(form);
    } else {
        form->hide();
        form->deleteLater();
    }
}

InputForm& QtPageForm::f() const {
    if (!form_) throw plat::NumberedError(364, "Object was unloaded");
    return *form_;
}

std::string QtPageForm::text(std::string_view c) const {
    QWidget* w = f().control(c);
    if (auto* m = qobject_cast<MaskedEdit*>(w)) return m->text8();
    if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text().toStdString();
    throw plat::NumberedError(438, "Object doesn't support this property or method: " + std::string(c));
}

void QtPageForm::setText(std::string_view c, const std::string& t) {
    QWidget* w = f().control(c);
    if (auto* m = qobject_cast<MaskedEdit*>(w))
        m->setText8(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The limit holds for typing only: a longer text from the page is shown whole.
        const QString q = QString::fromStdString(t);
        if (const QVariant limit = e->property(kTypingLimit); limit.isValid())
            e->setMaxLength(std::max<int>(limit.toInt(), static_cast<int>(q.size())));
        e->setText(q);
    }
    else
        throw plat::NumberedError(438, "Object doesn't support this property or method: " + std::string(c));
}

QWidget* QtPageForm::control(std::string_view c) const { return f().control(c); }

std::string QtPageForm::fieldLabel(std::string_view c) const { return f().fieldLabel(c); }

void QtPageForm::setFocus(std::string_view c) {
    QWidget* w = f().control(c);
    // Moving the focus from the program runs no check of the box it leaves.
    const bool was = f().checksSuspended();
    f().setChecksSuspended(true);
    w->setFocus(Qt::OtherFocusReason);
    f().setChecksSuspended(was);
}

// Before the page is left, computed or saved: the box with the focus is
// checked as leaving it checks it (its field check, then the page's rule),
// unless that check has taken its value already (before the action).
bool QtPageForm::runFocusedCheck() {
    InputForm* form = form_.data();
    if (!form || form->checking() || form->checksSuspended()) return true;
    return form->checkFocused();
}

// A refusal of the page's values is a refusal of one box: the box the error
// names, or else the one the user was in. Putting the keyboard back there is
// the program's move, and checks no box it leaves.
void QtPageForm::refuse(std::string_view c, const std::function<void()>& tell) {
    const QPointer<InputForm> form = form_;
    QWidget* box = nullptr;
    if (form) box = c.empty() ? form->keyboardControl() : form->control(c);
    if (!box || !box->isVisible()) {
        tell();
        return;
    }
    const bool was = form->checksSuspended();
    form->setChecksSuspended(true);
    plat::ui::refuse(box, tell);
    if (form) form->setChecksSuspended(was);
}

void QtPageForm::show() {
    InputForm& form = f();
    if (host().showChild)
        host().showChild(&form);
    else
        form.show();
    shown_ = true;
    // The form opens with the focus in the first control of its tab order.
    const bool was = form.checksSuspended();
    form.setChecksSuspended(true);
    if (QWidget* fw = form.focusWidget()) fw->clearFocus();
    form.focusNext(true);
    form.setChecksSuspended(was);
}

}  // namespace taxreturn
