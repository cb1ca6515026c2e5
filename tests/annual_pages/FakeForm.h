// A page form held in maps, for driving the pages without windows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "annual/frame/pages/PageKit.h"

namespace annual::testing {

// Every control is kept by name in maps, and the std::less<> comparator lets string_view names be
// looked up without building a string. A control never set reads as empty text, unchecked, or
// index -1.
class FakeForm : public PageForm {
public:
    std::map<std::string, std::string, std::less<>> texts, captions;
    std::map<std::string, bool, std::less<>> checks, visible;
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
    std::map<std::string, int, std::less<>> chosen;
    std::string focus;
    bool focusedOk = true;  // what runFocusedCheck answers
    bool shown = false;

    std::string text(std::string_view c) const override { return get(texts, c); }
    void setText(std::string_view c, const std::string& t) override { texts[std::string(c)] = t; }
    bool checked(std::string_view c) const override {
        auto it = checks.find(c);
        return it != checks.end() && it->second;
    }
    void setChecked(std::string_view c, bool on) override { checks[std::string(c)] = on; }
    // A new list of items resets the choice to -1, so nothing is chosen until setListIndex is
    // called.
    void setListItems(std::string_view c, const std::vector<std::string>& items) override {
        lists[std::string(c)] = items;
        chosen[std::string(c)] = -1;
    }
    int listIndex(std::string_view c) const override {
        auto it = chosen.find(c);
        return it == chosen.end() ? -1 : it->second;
    }
    void setListIndex(std::string_view c, int i) override { chosen[std::string(c)] = i; }
    // Empty when the control has no list, when nothing is chosen, or when the index is past the
    // end. For example, 3 items with index 3 gives "".
    std::string listText(std::string_view c) const override {
        auto l = lists.find(c);
        const int i = listIndex(c);
        return l == lists.end() || i < 0 || i >= static_cast<int>(l->second.size()) ? std::string() : l->second[i];
    }
    std::string caption(std::string_view c) const override { return get(captions, c); }
    void setCaption(std::string_view c, const std::string& t) override { captions[std::string(c)] = t; }
    void setVisible(std::string_view c, bool v) override { visible[std::string(c)] = v; }
    // Only the last control given focus is remembered.
    void setFocus(std::string_view c) override { focus = c; }
    bool runFocusedCheck() override { return focusedOk; }
    void show() override { shown = true; }

private:
    static std::string get(const std::map<std::string, std::string, std::less<>>& m, std::string_view c) {
        auto it = m.find(c);
        return it == m.end() ? std::string() : it->second;
    }
};

// Registers a factory of fake forms for the life of the object; `current`
// points at the form of the page on screen (null when none is).
class FakeForms {
public:
    // Each form the factory makes becomes current and is counted in made. prepare sees the form
    // before it is returned to the page.
    FakeForms() {
        setPageFormFactory([this](InputPage& page) {
            auto f = std::make_unique<Tracked>(this);
            current = f.get();
            currentPage = &page;
            ++made;
            if (prepare) prepare(*f, page);
            return f;
        });
    }
    // An empty factory is registered again on destruction, so no form refers to this object
    // afterwards.
    ~FakeForms() { setPageFormFactory({}); }
    FakeForms(const FakeForms&) = delete;
    FakeForms& operator=(const FakeForms&) = delete;

    FakeForm* current = nullptr;
    InputPage* currentPage = nullptr;
    int made = 0;
    // Runs on every new form before the page fills it.
    std::function<void(FakeForm&, InputPage&)> prepare;

private:
    // When the current form is destroyed, current and currentPage are cleared so they never point
    // at a deleted form. An older form going away leaves them as they are.
    struct Tracked : FakeForm {
        explicit Tracked(FakeForms* o) : owner(o) {}
        ~Tracked() override {
            if (owner->current == this) {
                owner->current = nullptr;
                owner->currentPage = nullptr;
            }
        }
        FakeForms* owner;
    };
};

}  // namespace annual::testing
