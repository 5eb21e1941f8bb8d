#pragma once

// A scripted toolkit: input boxes return prepared answers in turn (the empty answer, as for
// Cancel, once they run out) and every call is recorded.

#include <deque>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace tolvan::settings::testing {

struct InputCall {
    std::string prompt;
    std::string title;
    std::string defaultAnswer;

    friend bool operator==(const InputCall&, const InputCall&) = default;
};

class ScriptedToolkit final : public platform::Toolkit {
  public:
    explicit ScriptedToolkit(std::deque<std::string> answers) : answers_(std::move(answers)) {}

    std::vector<InputCall> inputs;
    std::vector<std::string> messages;
    int beeps = 0;

    [[nodiscard]] std::string InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultAnswer) override {
        inputs.push_back({prompt, title, defaultAnswer});
        if (answers_.empty()) return {};
        std::string answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    void MessageBox(const std::string& text, const std::string& title) override {
        messages.push_back(title + "|" + text);
    }

    void Beep() override { ++beeps; }

    // Adding a map never asks for a file; the dialog is recorded and cancelled.
    [[nodiscard]] std::string SaveFileName(const std::string& title, const std::string&,
                                           const std::string&) override {
        saveDialogs.push_back(title);
        return {};
    }
    std::vector<std::string> saveDialogs;

    [[nodiscard]] double TextWidth(std::string_view text) const override {
        return 100.0 * static_cast<double>(text.size());
    }

  private:
    std::deque<std::string> answers_;
};

}  // namespace tolvan::settings::testing
