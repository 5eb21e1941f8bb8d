#pragma once

// The small set of text rules shared by the statistics reader, the settings file, the tables,
// the window and the user's typed answers: search, pattern test, cuts and case. Positions count
// from 1, 0 means "not found". Texts are UTF-8 and positions count bytes: every cut stands next
// to an ASCII marker, so the results are the same as counting characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::text {

// Position of the first occurrence of `needle` in `text` at or after `start`; 0 when absent.
// Case-sensitive, byte by byte.
[[nodiscard]] std::size_t Find(std::string_view text, std::string_view needle,
                               std::size_t start = 1);

// Pattern test: `pattern` is literal text in which "*" stands for any run of characters.
// The whole text must match; case-sensitive.
[[nodiscard]] bool Like(std::string_view text, std::string_view pattern);

// A pattern of the pattern test, taken apart once so that testing many lines against it costs
// only the comparisons: Matches(text) == Like(text, pattern) for every text. It keeps views
// into the pattern, which must outlive it (the program's patterns are constants).
class LinePattern {
  public:
    explicit LinePattern(std::string_view pattern);

    [[nodiscard]] bool Matches(std::string_view text) const;

  private:
    // The shapes the program's patterns have get a short way; any other takes the general one.
    enum class Shape { Literal, Prefix, Contains, General };

    Shape shape_ = Shape::Literal;
    std::string_view head_;                 // the text before the first star
    std::vector<std::string_view> middle_;  // the pieces between stars, in order
    std::string_view tail_;                 // the text after the last star
};

// Removes space characters (code 32) from both ends; tabs and other blanks stay.
[[nodiscard]] std::string_view Trim(std::string_view text);

[[nodiscard]] std::string_view Left(std::string_view text, std::size_t count);
[[nodiscard]] std::string_view Right(std::string_view text, std::size_t count);
[[nodiscard]] std::string_view Mid(std::string_view text, std::size_t start);
// A negative count is an error: no value.
[[nodiscard]] std::optional<std::string_view> Mid(std::string_view text, std::size_t start,
                                                  std::int64_t count);

// Removes mnemonic ampersands: "&" is dropped and the character after it is copied as is.
[[nodiscard]] std::string FName(std::string_view text);

// ASCII upper-casing for the tests where case must not matter.
[[nodiscard]] std::string UpperCase(std::string_view text);

}  // namespace tolvan::text
