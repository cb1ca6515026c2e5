// The interface every input page of a case implements. The case controller holds
// its pages in page order and drives them through these seven operations alone,
// in this slot order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"

namespace lib {

using plat::db::Row;

// What a read of a stored row into a case could not read: the fields whose
// stored values no member of their kind can hold (a date text that is no
// date, a number beyond its column's range, a text that is not UTF-8). Every
// read of a row into a case gives it back as its result, so that no caller
// can take a case that was not read whole without looking.
class [[nodiscard]] Unreadable {
public:
    void add(std::string field) { fields_.push_back(std::move(field)); }
    void add(const Unreadable& more) { fields_.insert(fields_.end(), more.fields_.begin(), more.fields_.end()); }
    bool empty() const { return fields_.empty(); }
    const std::vector<std::string>& fields() const { return fields_; }

private:
    std::vector<std::string> fields_;
};

// Annual-return edition: a return is stored in two rows (tblDetails, tblDetails1).
class InputScreen {
public:
    virtual ~InputScreen() = default;
    virtual void ShowScreen() = 0;  // load the form, copy the members in, show it
    virtual void HideScreen() = 0;  // copy the controls out, unload the form
    virtual void Map2Var() = 0;     // controls -> members (form loaded)
    virtual void Var2Map() = 0;     // members -> controls (form loaded)
    virtual Unreadable DB2Var(Row& rd, Row& rd1) = 0;  // stored row(s) -> members
    virtual void Var2DB(Row& rd, Row& rd1) = 0;  // members -> the row(s) being added
    virtual void PrintScreen() = 0; // print the page's section on the running job
};

// One-row edition: the multi-year and betterment-tax programs keep a case in one row.
class InputScreen1 {
public:
    virtual ~InputScreen1() = default;
    virtual void ShowScreen() = 0;
    virtual void HideScreen() = 0;
    virtual void Map2Var() = 0;
    virtual void Var2Map() = 0;
    virtual Unreadable DB2Var(Row& rd) = 0;
    virtual void Var2DB(Row& rd) = 0;
    virtual void PrintScreen() = 0;
};

}  // namespace lib
