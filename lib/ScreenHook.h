// A screen of the library that the window layer registers at start-up (the
// library has no windows of its own). Each class that shows one (Owner) has its
// own; until one is registered, showing it does nothing.
#pragma once

#include <functional>
#include <utility>

namespace lib {

template <class Owner, class... Args>
class ScreenHook {
public:
    using Screen = std::function<void(Args...)>;

    static void set(Screen screen) { screen_() = std::move(screen); }
    // Shows the screen and returns when it is closed.
    static void show(Args... args) {
        if (screen_()) screen_()(args...);
    }

private:
    static Screen& screen_() {
        static Screen s;
        return s;
    }
};

}  // namespace lib
