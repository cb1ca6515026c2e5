// A page form held in maps, and a deal controller over a prepared deal
// folder whose pages show on such forms: the pages' rules run without a window.
#pragma once

#include <map>
#include <memory>

#include "betterment/deal/pages/ShevInput.h"
#include "tests/betterment_pages/fixture.h"

namespace betterment::test {

// A page form held in maps.
class MapForm : public lib::PageForm {
public:
    // Both maps hold only what the page rules wrote through setText and setCaption; std::less<>
    // lets find() take the string_view names without building a std::string.
    std::map<std::string, std::string, std::less<>> texts, captions;
    // Only set calls are recorded. A control never set reads as unchecked through checked(). Tests
    // index enabled[] with operator[], so a control never enabled or disabled reads as false there
    // too.
    std::map<std::string, bool, std::less<>> checks, enabled;
    std::string focused;
    // A control never written reads as an empty string.
    std::string text(std::string_view c) const override { return get(texts, c); }
    void setText(std::string_view c, const std::string& t) override { texts[std::string(c)] = t; }
    bool checked(std::string_view c) const override {
        auto it = checks.find(c);
        return it != checks.end() && it->second;
    }
    void setChecked(std::string_view c, bool on) override { checks[std::string(c)] = on; }
    // List controls are ignored: listIndex is always -1 and listText is always empty, so any rule
    // that reads a list sees no selection.
    void setListItems(std::string_view, const std::vector<std::string>&) override {}
    int listIndex(std::string_view) const override { return -1; }
    void setListIndex(std::string_view, int) override {}
    std::string listText(std::string_view) const override { return {}; }
    std::string caption(std::string_view c) const override { return get(captions, c); }
    void setCaption(std::string_view c, const std::string& t) override { captions[std::string(c)] = t; }
    // Visibility is not recorded; only the enabled state can be checked.
    void setVisible(std::string_view, bool) override {}
    void setEnabled(std::string_view c, bool on) override { enabled[std::string(c)] = on; }
    void setFocus(std::string_view c) override { focused = std::string(c); }
    // The focused-box check always passes, so it never holds the page on a box.
    bool runFocusedCheck() override { return true; }
    void show() override {}

private:
    // A missing key gives an empty string without inserting one, which keeps the const readers
    // const.
    static std::string get(const std::map<std::string, std::string, std::less<>>& m, std::string_view c) {
        auto it = m.find(c);
        return it == m.end() ? std::string() : it->second;
    }
};

// Builds on DealFolder. SetUp prepares the deal database, installs a form factory that hands out
// MapForms, creates and registers the ShevInput, starts a new deal and shows page 1.
class PageFixture : public DealFolder {
protected:
    void SetUp() override {
        DealFolder::SetUp();
        prepare();
        // Each page shown gets a new form from this factory, so form_ always points at the form
        // built last. The unique_ptr hands ownership to the caller.
        setShevFormFactory([this](ShevPage&) {
            auto f = std::make_unique<MapForm>();
            form_ = f.get();
            return f;
        });
        input_ = std::make_unique<ShevInput>(dir_);
        setShevInput(input_.get());
        input_->NewIska();
        input_->GoPage(1);
    }
    // Unregisters the input and the factory before DealFolder removes the folder. The factory's
    // lambda captures this, so it must not outlive the fixture.
    void TearDown() override {
        setShevInput(nullptr);
        input_.reset();
        setShevFormFactory({});
        DealFolder::TearDown();
    }
    IS2& page() { return input_->IS2(); }
    // No page on screen: the members are set directly.
    void noPage() { input_->GoPage(-1); }
    // Shows page n of the deal; its form becomes form_.
    void showPage(int n) {
        // ASSERT_EQ in a helper returns only from showPage; the calling test still runs on after a
        // failure.
        input_->GoPage(n);
        ASSERT_EQ(input_->CurrentPage(), n);
    }
    // Types into the box and then runs the page's rule for leaving that box, as a focus change
    // would.
    void leave(const char* c, const std::string& text) {
        form_->setText(c, text);
        page().AfterCheck(c);
    }
    // Counts the messages recorded so far; tests compare the count before and after a step.
    size_t shown() { return rec_->shown().size(); }
    // Gives an empty string when no message has been shown.
    std::string lastMsg() { return rec_->shown().empty() ? "" : rec_->last().text; }

    std::unique_ptr<ShevInput> input_;
    MapForm* form_ = nullptr;
};

}  // namespace betterment::test
