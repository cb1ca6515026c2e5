#include "platform/sys/keyboard.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace plat::sys {

std::optional<int> keyboardGroupFor(std::string_view layouts, KeyboardLayout layout) {
    std::vector<std::string> names;
    std::string cur;
    for (char c : layouts) {
        if (c == ',') {
            names.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    names.push_back(cur);
    std::optional<int> hebrew, english;
    for (size_t i = 0; i < names.size() && i < 4; ++i) {
        if ((names[i] == "il" || names[i] == "he") && !hebrew) hebrew = int(i);
        if (names[i] == "us" && !english) english = int(i);
    }
    if (!hebrew || !english) return std::nullopt;
    return layout == KeyboardLayout::Hebrew ? hebrew : english;
}

namespace {

// The X library and one connection to the session's display, made at the
// first switch and kept for the life of the program: a switch comes at every
// entry into a box, and a connection made for each one costs tens of
// milliseconds. libX11 is taken at run time, so the programs neither need it
// to build nor to start where there is no X session.
struct XKeyboard {
    using Display = void;
    using OpenDisplay = Display* (*)(const char*);
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    using DefaultRoot = unsigned long (*)(Display*);
    using GetProperty = int (*)(Display*, unsigned long, unsigned long, long, long, int, unsigned long,
                                unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using LockGroup = int (*)(Display*, unsigned int, unsigned int);
    using Flush = int (*)(Display*);

    InternAtom intern = nullptr;
    DefaultRoot root = nullptr;
    GetProperty getProperty = nullptr;
    Free xfree = nullptr;
    LockGroup lockGroup = nullptr;
    Flush flush = nullptr;
    Display* display = nullptr;  // null where there is no X session to switch

    XKeyboard() {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) return;
        // Never unloaded: the connection stays open until the program ends.
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!x11) return;
        auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
        root = reinterpret_cast<DefaultRoot>(dlsym(x11, "XDefaultRootWindow"));
        getProperty = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
        xfree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
        lockGroup = reinterpret_cast<LockGroup>(dlsym(x11, "XkbLockGroup"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        if (open && intern && root && getProperty && xfree && lockGroup && flush) display = open(name);
    }

    // The session's layout list ("us,il"), read anew at each switch, since
    // the user may change it while the program runs.
    std::optional<std::string> layouts() const {
        const unsigned long atom = intern(display, "_XKB_RULES_NAMES", 1);
        if (!atom) return std::nullopt;
        unsigned long type = 0, items = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        std::optional<std::string> out;
        if (getProperty(display, root(display), atom, 0, 1024, 0, 0 /* AnyPropertyType */, &type, &format, &items,
                        &after, &data) == 0 &&
            data && format == 8) {
            // rules, model, layouts, variants, options: strings one after another.
            std::vector<std::string> parts;
            std::string cur;
            for (unsigned long i = 0; i < items; ++i) {
                if (data[i] == 0) {
                    parts.push_back(cur);
                    cur.clear();
                } else {
                    cur += char(data[i]);
                }
            }
            parts.push_back(cur);
            if (parts.size() > 2) out = parts[2];
        }
        if (data) xfree(data);
        return out;
    }
};

}  // namespace

namespace {
KeyboardAskHook& askHook() {
    static KeyboardAskHook hook;
    return hook;
}
}  // namespace

KeyboardAskHook setKeyboardAskHook(KeyboardAskHook hook) {
    std::swap(askHook(), hook);
    return hook;
}

bool activateKeyboardLayout(KeyboardLayout layout) {
    if (askHook()) askHook()(layout);
    static const XKeyboard x;
    if (!x.display) return false;
    const auto layouts = x.layouts();
    if (!layouts) return false;
    const auto group = keyboardGroupFor(*layouts, layout);
    if (!group) return false;
    x.lockGroup(x.display, 0x0100 /* XkbUseCoreKbd */, unsigned(*group));
    x.flush(x.display);
    return true;
}

}  // namespace plat::sys
