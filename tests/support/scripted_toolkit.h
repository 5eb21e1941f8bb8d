/*
 * Lets a test drive code that opens boxes without showing any, and then check what was asked. A
 * call that opens a box stores its arguments in the list for its kind, adds a line to the shared
 * log and then counts itself as open; input and message boxes next run their hook, and a call that
 * returns an answer takes it last. A test therefore fills the queues and sets the hooks before the
 * code asks, and compares the lists, log and nested count afterwards.
 */
#pragma once

// A scripted toolkit: input boxes and file and folder dialogs return prepared answers in turn
// (the empty answer, as for Cancel, once they run out); beeps, input boxes, dialogs and
// message boxes (with their icons and details) are logged in the order they came. A hook can run
// inside a box, the way the toolkit's nested event loop runs other events while the box is open.

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/toolkit.h"

namespace tolvan::test_support {

// The defaulted comparison goes field by field, so a test can compare a whole list of calls at
// once; GoogleTest finds the friend PrintTo by its argument's type and prints a mismatch with it.
struct InputCall {
    std::string prompt;
    std::string title;
    std::string defaultAnswer;
    friend bool operator==(const InputCall&, const InputCall&) = default;
    friend void PrintTo(const InputCall& call, std::ostream* os) {
        *os << call.title << " \"" << call.prompt << "\" default \"" << call.defaultAnswer << '"';
    }
};

struct SaveCall {
    std::string title;
    std::string suggestedName;
    std::string filter;
    friend bool operator==(const SaveCall&, const SaveCall&) = default;
    friend void PrintTo(const SaveCall& call, std::ostream* os) {
        *os << call.title << " \"" << call.suggestedName << "\" " << call.filter;
    }
};

struct OpenCall {
    std::string title;
    std::string folder;
    std::string filter;
    friend bool operator==(const OpenCall&, const OpenCall&) = default;
    friend void PrintTo(const OpenCall& call, std::ostream* os) {
        *os << call.title << " \"" << call.folder << "\" " << call.filter;
    }
};

struct FolderCall {
    std::string title;
    std::string folder;
    friend bool operator==(const FolderCall&, const FolderCall&) = default;
    friend void PrintTo(const FolderCall& call, std::ostream* os) {
        *os << call.title << " \"" << call.folder << '"';
    }
};

struct MessageCall {
    std::string text;
    std::string title;
    // AboutBox gives only text and title, so its records keep this icon and empty details, and an
    // expected record of two values matches them.
    platform::MessageIcon icon = platform::MessageIcon::Critical;
    std::string details{};
    friend bool operator==(const MessageCall&, const MessageCall&) = default;
    friend void PrintTo(const MessageCall& call, std::ostream* os) {
        *os << call.title
            << (call.icon == platform::MessageIcon::Information ? " (information)" : "") << " \""
            << call.text << '"';
        if (!call.details.empty()) *os << " details \"" << call.details << '"';
    }
};

class ScriptedToolkit final : public platform::Toolkit {
  public:
    ScriptedToolkit() = default;
    explicit ScriptedToolkit(std::deque<std::string> inputAnswers)
        : answers(std::move(inputAnswers)) {}

    std::deque<std::string> answers;  // for the input boxes
    std::vector<InputCall> inputs;
    std::vector<MessageCall> messages;
    std::deque<std::string> saveAnswers;  // for the file dialogs
    std::vector<SaveCall> saves;
    std::deque<std::string> openAnswers;  // for the dialogs that choose a file to open
    std::vector<OpenCall> opens;
    std::deque<std::string> folderAnswers;  // for the dialogs that choose a folder
    std::vector<FolderCall> folders;
    std::vector<MessageCall> abouts;
    // "beep", "input:<title>", "save:<title>", "open:<title>", "folder:<title>",
    // "message:<title>", "about:<title>"
    std::vector<std::string> log;
    // A hook stays set while it runs, so one that opens a box of its own kind is called again from
    // inside that box and needs a condition that ends this.
    std::function<void()> whileMessageOpen;
    std::function<void()> whileInputOpen;
    // Boxes asked for while another box was still open.
    int nestedBoxes = 0;

    [[nodiscard]] std::string InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultAnswer) override {
        inputs.push_back({prompt, title, defaultAnswer});
        log.push_back("input:" + title);
        const Open open(*this);
        if (whileInputOpen) whileInputOpen();
        // Taken after the hook: with answers "a" and "b", one input box opened by the hook gets
        // "a" and the outer box gets "b".
        return Next(answers);
    }

    void MessageBox(const std::string& text, const std::string& title) override {
        // Both ways of showing a message thus share one list, one form of log line and the hook.
        ShowMessage({text, title, platform::MessageIcon::Critical, {}});
    }

    void ShowMessage(const platform::Message& message) override {
        messages.push_back({message.text, message.title, message.icon, message.details});
        log.push_back("message:" + message.title);
        const Open open(*this);
        if (whileMessageOpen) whileMessageOpen();
    }

    void Beep() override { log.push_back("beep"); }

    [[nodiscard]] std::string SaveFileName(const std::string& title,
                                           const std::string& suggestedName,
                                           const std::string& filter) override {
        saves.push_back({title, suggestedName, filter});
        log.push_back("save:" + title);
        const Open open(*this);
        return Next(saveAnswers);
    }

    [[nodiscard]] std::string OpenFileName(const std::string& title, const std::string& folder,
                                           const std::string& filter) override {
        opens.push_back({title, folder, filter});
        log.push_back("open:" + title);
        const Open open(*this);
        return Next(openAnswers);
    }

    [[nodiscard]] std::string FolderName(const std::string& title,
                                         const std::string& folder) override {
        folders.push_back({title, folder});
        log.push_back("folder:" + title);
        const Open open(*this);
        return Next(folderAnswers);
    }

    void AboutBox(const std::string& text, const std::string& title) override {
        abouts.push_back({text, title});
        log.push_back("about:" + title);
        // No hook runs here, so this matters only when the about box is itself opened from another
        // box's hook.
        const Open open(*this);
    }

    // 100 twips a byte, widest line.
    [[nodiscard]] double TextWidth(std::string_view text) const override {
        double widest = 0;
        std::size_t start = 0;
        // Empty text still gets one pass, of width 0. "ab\r\ncde" is measured from 0 and from 4,
        // giving 200 and 300, so 300 is returned.
        while (start <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            widest = std::max(widest, 100.0 * static_cast<double>(end - start));
            // Takes \r\n as one break; the bounds check keeps a \r at the very end from reading
            // past the text.
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
                text[end + 1] == '\n') {
                ++end;
            }
            start = end + 1;
        }
        return widest;
    }

  private:
    static std::string Next(std::deque<std::string>& queue) {
        if (queue.empty()) return {};
        std::string answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }

    // Holds a box open for the length of its call, even if a hook throws, as the destructor still
    // lowers the count. A copy would lower it twice, so copying is deleted.
    struct Open {
        explicit Open(ScriptedToolkit& toolkit) : t(toolkit) {
            // The count before this box decides: a first box finds 0 and is not nested, one opened
            // from its hook finds 1 and is.
            if (t.openBoxes_++ > 0) ++t.nestedBoxes;
        }
        ~Open() { --t.openBoxes_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        ScriptedToolkit& t;
    };
    int openBoxes_ = 0;
};

}  // namespace tolvan::test_support
