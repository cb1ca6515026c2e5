// Message boxes and questions, without any window system. The programs ask
// through the process-wide current instance, `messages()`; the Qt programs set a
// right-to-left window box there at start-up, while everything else (tests, tools)
// gets a recorder that answers from a scripted queue and keeps every message, so
// no test ever blocks on a box.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat::sys {

enum class Icon { None, Warning, Information, Question, Critical };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

// One message as it was shown.
struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 0;  // 0 = first button of the set, 1 = second, 2 = third
};

// The buttons of a set, in the order they stand on the box (first = default unless told).
std::vector<Answer> answersOf(Buttons b);
// True when `a` is one of the buttons of `b`.
bool offers(Buttons b, Answer a);

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns the button pressed. A box with Cancel closes
    // (Escape, close box) as Cancel, an OK box as OK; a Yes/No box has to be answered.
    virtual Answer show(const Message& m) = 0;
};

// The current instance: never null (a recorder until something else is set).
MessageSink& messages();
// Sets the current instance; a null pointer puts back a fresh recorder.
// Returns the instance that was current before.
std::shared_ptr<MessageSink> setMessages(std::shared_ptr<MessageSink> sink);

// Shorthands on the current instance.
Answer show(const std::string& text, const std::string& title = {}, Icon icon = Icon::None,
            Buttons buttons = Buttons::Ok, int defaultButton = 0);
inline void msgBox(const std::string& text, const std::string& title = {}, Icon icon = Icon::None) {
    show(text, title, icon, Buttons::Ok);
}

// Keeps every message and answers from a scripted queue. An answer the box does
// not offer, or an empty queue, gives the box's default button.
class MessageRecorder : public MessageSink {
public:
    Answer show(const Message& m) override;

    void script(std::initializer_list<Answer> answers) { queue_.insert(queue_.end(), answers); }
    void script(Answer a) { queue_.push_back(a); }
    const std::vector<Message>& shown() const { return shown_; }
    const Message& last() const { return shown_.back(); }  // only when something was shown
    std::size_t pending() const { return queue_.size(); }
    void clear() { shown_.clear(); queue_.clear(); }

private:
    std::deque<Answer> queue_;
    std::vector<Message> shown_;
};

// Installs a fresh recorder as the current instance for the life of the object,
// and puts back the previous instance afterwards. For tests.
class ScopedRecorder {
public:
    ScopedRecorder();
    ~ScopedRecorder();
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;
    MessageRecorder& operator*() { return *rec_; }
    MessageRecorder* operator->() { return rec_.get(); }

private:
    std::shared_ptr<MessageRecorder> rec_;
    std::shared_ptr<MessageSink> previous_;
};

// The hourglass: a busy cursor for the life of the object. Core code uses it
// freely; the window layer sets the hook that shows and hides the cursor, and
// without a hook it does nothing. Nested guards are counted, so the cursor goes
// back only when the outermost one ends.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

    // on(true) when the first guard starts, on(false) when the last one ends.
    static void setHook(std::function<void(bool busy)> on);
    static int depth();
};

// A wait for a file that another program holds: the database layer tells,
// again and again while it waits (from its first moment), which file and how
// long it has waited so far. The window layer sets the hook that shows it (the
// busy cursor at once, then a word naming the file); without a hook nothing
// is shown.
class FileWait {
public:
    using Hook = std::function<void(const std::string& file, std::chrono::milliseconds waited)>;
    // Returns the hook set before.
    static Hook setHook(Hook hook);
    static void note(const std::string& file, std::chrono::milliseconds waited);
};

// A wait for another program that has not answered yet (the print server):
// the layer that waits tells, again and again while it waits (from its first
// moment), what it waits for in the user's words and how long it has waited
// so far. The window layer shows it as it shows a wait for a file; without a
// hook nothing is shown.
class AnswerWait {
public:
    using Hook = std::function<void(const std::string& words, std::chrono::milliseconds waited)>;
    // Returns the hook set before.
    static Hook setHook(Hook hook);
    static void note(const std::string& words, std::chrono::milliseconds waited);
};

}  // namespace plat::sys
