#include "platform/sys/messages.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace plat::sys {

std::vector<Answer> answersOf(Buttons b) {
    switch (b) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    }
    return {Answer::Ok};
}

bool offers(Buttons b, Answer a) {
    for (Answer x : answersOf(b))
        if (x == a) return true;
    return false;
}

namespace {

std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<MessageSink>& currentSink() {
    static std::shared_ptr<MessageSink> sink = std::make_shared<MessageRecorder>();
    return sink;
}

Answer defaultAnswer(const Message& m) {
    auto all = answersOf(m.buttons);
    if (m.defaultButton >= 0 && static_cast<std::size_t>(m.defaultButton) < all.size())
        return all[static_cast<std::size_t>(m.defaultButton)];
    return all.front();
}

}  // namespace

MessageSink& messages() {
    std::lock_guard lock(currentMutex());
    return *currentSink();
}

std::shared_ptr<MessageSink> setMessages(std::shared_ptr<MessageSink> sink) {
    if (!sink) sink = std::make_shared<MessageRecorder>();
    std::lock_guard lock(currentMutex());
    auto previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
            int defaultButton) {
    return messages().show(Message{text, title, icon, buttons, defaultButton});
}

// Nobody sits at a recorder: a question asked again and again while no answer
// is scripted (a loop that waits on its user, as the busy file's "try again?"
// does) would never end. The same question asked this many times in a row
// with nothing scripted raises instead, which ends the loop and fails the
// test at once.
constexpr std::size_t kUnansweredLimit = 200;

Answer MessageRecorder::show(const Message& m) {
    shown_.push_back(m);
    if (queue_.empty()) {
        std::size_t same = 0;
        for (auto it = shown_.rbegin(); it != shown_.rend() && same < kUnansweredLimit; ++it, ++same)
            if (it->buttons == Buttons::Ok || it->text != m.text || it->title != m.title || it->buttons != m.buttons)
                break;
        if (same >= kUnansweredLimit)
            throw std::runtime_error("השאלה \"" + m.text + "\" נשאלה " + std::to_string(same) +
                                     " פעמים ברצף, ואין מי שיענה עליה");
        return defaultAnswer(m);
    }
    Answer a = queue_.front();
    queue_.pop_front();
    return offers(m.buttons, a) ? a : defaultAnswer(m);
}

ScopedRecorder::ScopedRecorder()
    : rec_(std::make_shared<MessageRecorder>()), previous_(setMessages(rec_)) {}

ScopedRecorder::~ScopedRecorder() { setMessages(previous_); }

// ---- hourglass ----------------------------------------------------------------

namespace {
struct HourglassState {
    std::mutex m;
    std::function<void(bool)> hook;
    int depth = 0;
};
HourglassState& hg() {
    static HourglassState s;
    return s;
}
}  // namespace

Hourglass::Hourglass() {
    std::function<void(bool)> hook;
    {
        std::lock_guard lock(hg().m);
        if (hg().depth++ == 0) hook = hg().hook;
    }
    if (hook) hook(true);
}

Hourglass::~Hourglass() {
    std::function<void(bool)> hook;
    {
        std::lock_guard lock(hg().m);
        if (--hg().depth == 0) hook = hg().hook;
    }
    if (hook) hook(false);
}

void Hourglass::setHook(std::function<void(bool busy)> on) {
    std::lock_guard lock(hg().m);
    hg().hook = std::move(on);
}

int Hourglass::depth() {
    std::lock_guard lock(hg().m);
    return hg().depth;
}

// ---- waiting for a file, or for an answer ---------------------------------------

namespace {
// The hook of one kind of wait, set from the window layer and called from
// any thread.
template <class Hook>
struct WaitHook {
    std::mutex m;
    Hook hook;

    Hook set(Hook h) {
        std::lock_guard lock(m);
        std::swap(hook, h);
        return h;
    }
    Hook get() {
        std::lock_guard lock(m);
        return hook;
    }
};
WaitHook<FileWait::Hook>& fileWait() {
    static WaitHook<FileWait::Hook> s;
    return s;
}
WaitHook<AnswerWait::Hook>& answerWait() {
    static WaitHook<AnswerWait::Hook> s;
    return s;
}
}  // namespace

FileWait::Hook FileWait::setHook(Hook hook) { return fileWait().set(std::move(hook)); }

void FileWait::note(const std::string& file, std::chrono::milliseconds waited) {
    if (const Hook hook = fileWait().get()) hook(file, waited);
}

AnswerWait::Hook AnswerWait::setHook(Hook hook) { return answerWait().set(std::move(hook)); }

void AnswerWait::note(const std::string& words, std::chrono::milliseconds waited) {
    if (const Hook hook = answerWait().get()) hook(words, waited);
}

}  // namespace plat::sys
