/*
 * Each page holds its form only while shown: showing builds it through the registered factory and
 * copies the members in, and hiding copies them back and drops it. The open deal database is one
 * program-wide pointer that a scope sets and restores.
 */
#include "betterment/deal/pages/ShevPage.h"

#include "betterment/deal/pages/DealBoxes.h"

namespace betterment {

namespace {
ShevFormFactory& factory() {
    static ShevFormFactory f;
    return f;
}
plat::db::Database*& openDb() {
    static plat::db::Database* db = nullptr;
    return db;
}
}  // namespace

ShevPage::~ShevPage() = default;

void setShevFormFactory(ShevFormFactory f) { factory() = std::move(f); }

void ShevPage::ShowScreen() {
    // With no factory registered, the form stays null and nothing is shown.
    if (!form_ && factory()) form_ = factory()(*this);
    if (!form_) return;
    Var2Map();
    form_->show();
}

void ShevPage::HideScreen() {
    if (!form_) return;
    Map2Var();
    form_.reset();
}

std::string ShevPage::boxInSight(std::string_view field) { return DealBoxControl(field); }

plat::db::Database& OpenDealDatabase() {
    if (!openDb()) plat::raise(91);
    return *openDb();
}

// The earlier pointer is kept so that nested scopes give back the outer database on exit.
DealDatabaseScope::DealDatabaseScope(plat::db::Database& db) : previous_(openDb()) { openDb() = &db; }
DealDatabaseScope::~DealDatabaseScope() { openDb() = previous_; }

}  // namespace betterment
