// The input pages of the multi-year edition carry the field sets of five tax
// years. Each row of a page's table names the years its field exists in; the
// table applies that in every copy it makes: a field the year lacks is hidden
// on the form with its caption and code label, neither read from nor written to
// the stored row, not printed, and its member keeps its value.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "multiyear/frame/IConst.h"
#include "taxreturn/pages/PageKit.h"

namespace multiyear {

using namespace taxreturn;

// The tax years a field exists in.
struct Years {
    int32_t from = 0;
    int32_t to = 9999;
    constexpr bool has(int32_t year) const { return year >= from && year <= to; }
};
inline constexpr Years AllYears{};
constexpr Years FromYear(int32_t y) { return Years{y, 9999}; }
constexpr Years UpToYear(int32_t y) { return Years{0, y}; }

// One row of a page: the member with its column and control, its years, and
// the labels that stand beside its control on the form (caption, code label).
template <class P>
struct YearField {
    lib::Field<P> field;
    Years years = AllYears;
    std::vector<std::string> labels = {};
};

template <class P>
class YearTable {
public:
    YearTable(std::initializer_list<YearField<P>> rows) : rows_(rows) {}

    const std::vector<YearField<P>>& rows() const { return rows_; }

    // The fields of the year, as a page table that copies them.
    const PageTable<P>& forYear(int32_t year) const {
        auto it = byYear_.find(year);
        if (it == byYear_.end()) {
            std::vector<lib::Field<P>> f;
            for (const auto& r : rows_)
                if (r.years.has(year)) f.push_back(r.field);
            it = byYear_.emplace(year, PageTable<P>(std::move(f))).first;
        }
        return it->second;
    }
    // Whether the field `name` exists in the year (a name not in the table: true).
    bool has(std::string_view name, int32_t year) const {
        for (const auto& r : rows_)
            if (name == r.field.name) return r.years.has(year);
        return true;
    }
    const YearField<P>* find(std::string_view name) const {
        for (const auto& r : rows_)
            if (name == r.field.name) return &r;
        return nullptr;
    }
    // Shows the controls of the year's fields and hides the others with their labels.
    void placeForYear(PageForm& form, int32_t year) const {
        for (const auto& r : rows_) {
            if (r.years.from == AllYears.from && r.years.to == AllYears.to) continue;
            const bool on = r.years.has(year);
            form.setVisible(r.field.name, on);
            for (const auto& l : r.labels) form.setVisible(l, on);
        }
    }

    // The five copies, each limited to the fields of `year`.
    Unreadable load(P& p, const Row& rd, int32_t year) const { return forYear(year).load(p, rd, absent_); }
    void store(const P& p, Row& rd, int32_t year) const {
        MapRow none;  // no field of these pages is kept in a second row
        forYear(year).store(p, rd, none);
    }
    void toForm(const P& p, PageForm& form, int32_t year) const {
        placeForYear(form, year);
        forYear(year).toForm(p, form);
    }
    void fromForm(P& p, const PageForm& form, int32_t year) const { forYear(year).fromForm(p, form); }

private:
    std::vector<YearField<P>> rows_;
    mutable std::map<int32_t, PageTable<P>> byYear_;
    AbsentRow absent_;
};

// A page whose members stand in its year table (P::table()), copied for the
// tax year of the run (gIConst). A page with rules of its own overrides the
// copy it changes and calls these for the rest.
template <class P>
class YearPage : public InputPage {
public:
    using InputPage::InputPage;

    Unreadable DB2Var(Row& rd, Row&) override { return P::table().load(self(), rd, taxYear()); }
    void Var2DB(Row& rd, Row&) override { P::table().store(self(), rd, taxYear()); }
    std::function<void()> restorePoint() override {
        const auto& t = P::table().forYear(taxYear());
        return [this, &t, kept = t.snapshot(self())] { t.restore(self(), kept); };
    }
    void Var2Map() override {
        if (PageForm* f = form()) P::table().toForm(self(), *f, taxYear());
    }
    void Map2Var() override {
        if (PageForm* f = form()) P::table().fromForm(self(), *f, taxYear());
    }
    // Whether the field exists in the run's tax year.
    static bool inYear(std::string_view name) { return P::table().has(name, taxYear()); }

private:
    P& self() { return static_cast<P&>(*this); }
};

// A row as it is written; it becomes a row of the page (whose class may hold
// the member through a part it derives from) where the page's table takes it.
template <class C, class T>
struct YearRow {
    lib::FieldOf<C, T> field;
    Years years;
    std::vector<std::string> labels;

    template <class P>
        requires std::is_base_of_v<C, P>
    operator YearField<P>() const {
        return YearField<P>{field, years, labels};
    }
};

// Shorthand for a row of a page table stored in tblDetails.
template <class C, class T>
YearRow<C, T> row(T C::*m, const char* name, Ctl c, Years y = AllYears, std::vector<std::string> labels = {},
                  const char* column = nullptr) {
    return YearRow<C, T>{lib::field(m, name, Stored::Details, c, column), y, std::move(labels)};
}

}  // namespace multiyear

namespace multiyear {

// A total of a page formed from its members: beyond the range of an amount it
// is refused (the page stays on screen with a message naming the total).
int32_t pageTotal(std::initializer_list<int32_t> parts, const std::string& totalName);
// A total on a page's form from its boxes' texts; none when a text is no
// amount or the sum leaves the range of an amount.
std::optional<int32_t> formTotal(const PageForm& form, std::initializer_list<std::string_view> boxes);

}  // namespace multiyear
