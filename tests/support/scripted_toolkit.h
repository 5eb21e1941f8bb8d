#pragma once

// A scripted toolkit: input boxes and file dialogs return prepared answers in turn (the empty
// answer, as for Cancel, once they run out); beeps, input boxes, file dialogs and message
// boxes are logged in the order they came. A hook can run inside a box, the way the toolkit's
// nested event loop runs other events while the box is open.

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

struct MessageCall {
    std::string text;
    std::string title;
    friend bool operator==(const MessageCall&, const MessageCall&) = default;
    friend void PrintTo(const MessageCall& call, std::ostream* os) {
        *os << call.title << " \"" << call.text << '"';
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
    std::vector<std::string> log;  // "beep", "input:<title>", "save:<title>", "message:<title>"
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
        return Next(answers);
    }

    void MessageBox(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
        log.push_back("message:" + title);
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

    // 100 twips a byte, widest line.
    [[nodiscard]] double TextWidth(std::string_view text) const override {
        double widest = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            widest = std::max(widest, 100.0 * static_cast<double>(end - start));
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

    struct Open {
        explicit Open(ScriptedToolkit& toolkit) : t(toolkit) {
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
