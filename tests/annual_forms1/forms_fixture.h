// The input forms of pages 1 to 5 on a running return: the real Qt forms,
// shown as windows of their own (offscreen), with the messages recorded.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/ui/PageForms.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"

namespace formstest {

using testsupport::ensureApp;
// Runs the events waiting (keys reach the page after their own event).
inline void settle() { testsupport::settle(4); }

struct FormsTest : ::testing::Test {
    explicit FormsTest(int year = 2019);
    ~FormsTest() override;

    // The form of the page on screen, active and ready for keys; null when none.
    annual::InputForm* form();
    plat::ui::MaskedEdit* box(const std::string& name) { return form()->edit(name); }
    // The name of the control that has the focus.
    std::string focused();
    // Puts the focus into a box, types the text (replacing what it held) and leaves it with Tab.
    void type(const std::string& box, const std::string& text);
    void enter(const std::string& box, const std::string& text);  // the same, but leaves it with Enter
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    std::string caption(const std::string& label);
    const std::vector<plat::sys::Message>& shown() { return messages->shown(); }
    // The last message shown (an empty one when none was).
    plat::sys::Message last() { return shown().empty() ? plat::sys::Message{} : shown().back(); }

    plat::sys::ScopedRecorder messages;
    annual::NishumInput n;

private:
    void fill(const std::string& box, const std::string& text);
};

}  // namespace formstest
