// The waits the program tells while one of these lives: for a file another
// program holds (plat::sys::FileWait) or for the print server
// (plat::sys::AnswerWait). A wait tells again and again, from its first
// moment, how long it has waited so far; a new wait begins where that time
// starts again. A test proves that the program waited, once or not at all, by
// these, not by the clock.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

template <class Wait>
class WaitsTold {
public:
    WaitsTold() {
        before_ = Wait::setHook([this](const std::string& words, std::chrono::milliseconds waited) {
            {
                std::lock_guard lock(m_);
                const auto thread = std::this_thread::get_id();
                auto last = last_.find(thread);
                if (last == last_.end() || waited <= last->second) ++waits_;
                last_[thread] = waited;
                if (thread == self_) ++here_;
                words_.push_back(words);
            }
            if (before_) before_(words, waited);  // the program's own (its notice) goes on as ever
        });
    }
    ~WaitsTold() { Wait::setHook(std::move(before_)); }
    WaitsTold(const WaitsTold&) = delete;
    WaitsTold& operator=(const WaitsTold&) = delete;

    // The words of every telling, in turn.
    std::vector<std::string> told() const {
        std::lock_guard lock(m_);
        return words_;
    }
    // How many waits there were.
    int waits() const {
        std::lock_guard lock(m_);
        return waits_;
    }
    // How many tellings came on the thread that made this (the program's own
    // wait, not one of a thread of its that goes on by itself).
    int toldHere() const {
        std::lock_guard lock(m_);
        return here_;
    }

private:
    mutable std::mutex m_;
    typename Wait::Hook before_;
    const std::thread::id self_ = std::this_thread::get_id();
    std::map<std::thread::id, std::chrono::milliseconds> last_;
    std::vector<std::string> words_;
    int waits_ = 0;
    int here_ = 0;
};

}  // namespace testsupport
