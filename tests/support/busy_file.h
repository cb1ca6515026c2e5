// Another program holding a database file, for tests: the busy wait shortened,
// and the answers to the busy question ("try again?") given as the test says.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/db/db.h"
#include "platform/sys/messages.h"

namespace testsupport {

// Shortens the wait for another program's lock for one test.
struct BusyWait {
    explicit BusyWait(std::chrono::milliseconds w) : before(plat::db::busyWaitSetting()) { plat::db::setBusyWait(w); }
    ~BusyWait() { plat::db::setBusyWait(before); }
    std::chrono::milliseconds before;
};

// Keeps every message. A question is answered Yes after `release` has let the
// other program go (once), else No; any other box is answered OK.
class BusyAnswers : public plat::sys::MessageSink {
public:
    plat::sys::Answer show(const plat::sys::Message& m) override {
        shown.push_back(m);
        if (m.buttons != plat::sys::Buttons::YesNo) return plat::sys::Answer::Ok;
        if (release) {
            release();
            release = nullptr;
            return plat::sys::Answer::Yes;
        }
        return plat::sys::Answer::No;
    }
    std::vector<plat::sys::Message> shown;
    std::function<void()> release;
};

}  // namespace testsupport
