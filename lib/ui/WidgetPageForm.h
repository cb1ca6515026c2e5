// The page's view (lib::PageForm) of a form made of Qt widgets known by name:
// what every program's page forms do alike with option buttons and check
// boxes, drop-down lists, captions and visibility. Each program's form adds
// its entry boxes, focus, field check and showing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/InputPage.h"

class QComboBox;
class QWidget;

namespace lib::ui {

class WidgetPageForm : public lib::PageForm {
public:
    bool checked(std::string_view control) const override;
    // Set from the page: no click follows. An option can be cleared too,
    // leaving its group with none chosen.
    void setChecked(std::string_view control, bool on) override;
    // A list filled from the page has nothing chosen; filling and choosing
    // from the page raise no event.
    void setListItems(std::string_view control, const std::vector<std::string>& items) override;
    int listIndex(std::string_view control) const override;
    void setListIndex(std::string_view control, int index) override;
    std::string listText(std::string_view control) const override;
    // The text of a label, a button or a frame.
    std::string caption(std::string_view control) const override;
    void setCaption(std::string_view control, const std::string& caption) override;
    void setVisible(std::string_view control, bool visible) override;

protected:
    // The control of that name; throws when the form has none (or is gone).
    virtual QWidget* control(std::string_view name) const = 0;

private:
    QComboBox* list(std::string_view name) const;
};

}  // namespace lib::ui
