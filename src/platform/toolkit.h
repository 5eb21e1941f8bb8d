#pragma once

// The operations the window needs of the window toolkit. The window calls only these, so
// tests drive it with a scripted fake.

#include <string>
#include <string_view>

namespace tolvan::platform {

// The icon of a message box: the critical-stop icon of what went wrong, or the information
// icon of good news.
enum class MessageIcon { Critical, Information };

// What a message box shows. Line breaks are CR LF.
struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Critical;
    // For those who want to know more (the history library's own words, say): kept out of
    // the text and shown on asking; empty for none.
    std::string details{};
};

class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // Modal; Cancel gives the empty text. Line breaks in the prompt are CR LF.
    [[nodiscard]] virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultAnswer) = 0;

    // Modal, with the critical-stop icon and one OK button; returns when closed.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;

    // Modal, with the message's icon and one OK button, and a button that shows its details
    // when it has any; returns when closed.
    virtual void ShowMessage(const Message& message) = 0;

    virtual void Beep() = 0;

    // Modal; asks where to save a file, starting at `suggestedName` and offering the files
    // that `filter` names ("CSV files (*.csv)"). The full name chosen, or the empty text for
    // Cancel.
    [[nodiscard]] virtual std::string SaveFileName(const std::string& title,
                                                   const std::string& suggestedName,
                                                   const std::string& filter) = 0;

    // Modal; asks for a file to open, starting in `folder` and offering the files that
    // `filter` names. The full name chosen, or the empty text for Cancel.
    [[nodiscard]] virtual std::string OpenFileName(const std::string& title,
                                                   const std::string& folder,
                                                   const std::string& filter) = 0;

    // Modal; asks for a folder, starting in `folder`. The full name chosen, or the empty text
    // for Cancel.
    [[nodiscard]] virtual std::string FolderName(const std::string& title,
                                                 const std::string& folder) = 0;

    // Modal, with the program's icon and one OK button: what the program is.
    virtual void AboutBox(const std::string& text, const std::string& title) = 0;

    // Width of the text in the window's font, in twips; for a text with line breaks, the
    // widest line.
    [[nodiscard]] virtual double TextWidth(std::string_view text) const = 0;
};

}  // namespace tolvan::platform
