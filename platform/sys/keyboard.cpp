#include "platform/sys/keyboard.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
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

// libX11 is taken at run time, so the programs neither need it to build nor to
// start where there is no X session.
bool activateKeyboardLayout(KeyboardLayout layout) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!x11) return false;
    using Display = void;
    using OpenDisplay = Display* (*)(const char*);
    using CloseDisplay = int (*)(Display*);
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    using DefaultRoot = unsigned long (*)(Display*);
    using GetProperty = int (*)(Display*, unsigned long, unsigned long, long, long, int, unsigned long,
                                unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using LockGroup = int (*)(Display*, unsigned int, unsigned int);
    using Flush = int (*)(Display*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    auto root = reinterpret_cast<DefaultRoot>(dlsym(x11, "XDefaultRootWindow"));
    auto getProperty = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
    auto xfree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
    auto lockGroup = reinterpret_cast<LockGroup>(dlsym(x11, "XkbLockGroup"));
    auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    bool switched = false;
    if (open && close && intern && root && getProperty && xfree && lockGroup && flush) {
        if (Display* d = open(display)) {
            const unsigned long atom = intern(d, "_XKB_RULES_NAMES", 1);
            unsigned long type = 0, items = 0, after = 0;
            int format = 0;
            unsigned char* data = nullptr;
            if (atom && getProperty(d, root(d), atom, 0, 1024, 0, 0 /* AnyPropertyType */, &type, &format, &items,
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
                if (parts.size() > 2)
                    if (const auto group = keyboardGroupFor(parts[2], layout)) {
                        lockGroup(d, 0x0100 /* XkbUseCoreKbd */, unsigned(*group));
                        flush(d);
                        switched = true;
                    }
            }
            if (data) xfree(data);
            close(d);
        }
    }
    dlclose(x11);
    return switched;
}

}  // namespace plat::sys
