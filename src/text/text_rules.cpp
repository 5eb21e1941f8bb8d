/*
 * Searches, tests, cuts and rewrites texts byte by byte. The cuts return views into the caller's
 * text, so they live only as long as it does; FName and UpperCase build new strings. Like walks
 * its pattern anew on each call, while LinePattern splits it once in its constructor and Matches
 * takes the shortest test for the shape found there. Find and Matches share FindPiece, which
 * counts from 0; Find converts to positions from 1.
 */
#include "text/text_rules.h"

#include <cstring>

#include "text/byte_compare.h"

namespace tolvan::text {

// Taking each piece at its first place is enough, since that leaves the longest rest for the
// pieces after it. "ab*ba" refuses "aba": the head uses up "ab", and the remaining "a" cannot end
// with "ba".
bool Like(std::string_view text, std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return text == pattern;

    const std::string_view head = pattern.substr(0, star);
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    pattern.remove_prefix(star + 1);

    // Between stars each literal piece is taken at its first place; the last piece must end
    // the text.
    for (star = pattern.find('*'); star != std::string_view::npos; star = pattern.find('*')) {
        const std::string_view piece = pattern.substr(0, star);
        const std::size_t at = text.find(piece);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + piece.size());
        pattern.remove_prefix(star + 1);
    }
    return text.ends_with(pattern);
}

LinePattern::LinePattern(std::string_view pattern) {
    std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        head_ = pattern;
        return;
    }
    head_ = pattern.substr(0, star);
    pattern.remove_prefix(star + 1);
    // Two adjacent stars give an empty piece, which FindPiece finds at 0, so "a**b" accepts the
    // same texts as "a*b".
    for (star = pattern.find('*'); star != std::string_view::npos; star = pattern.find('*')) {
        middle_.push_back(pattern.substr(0, star));
        pattern.remove_prefix(star + 1);
    }
    tail_ = pattern;
    if (middle_.empty() && tail_.empty()) {
        shape_ = Shape::Prefix;  // "X*"
    } else if (head_.empty() && middle_.size() == 1 && tail_.empty()) {
        shape_ = Shape::Contains;  // "*X*"
    } else {
        shape_ = Shape::General;
    }
}

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           SameBytes(text.data() + text.size() - tail.size(), tail.data(), tail.size());
}

// Where `piece` first occurs in `text`, or npos: memchr finds the places of its first
// character, the rest is compared in place.
std::size_t FindPiece(std::string_view text, std::string_view piece) {
    if (piece.empty()) return 0;
    // Without this test the unsigned subtraction below would wrap, and lastStart would point
    // outside the text.
    if (text.size() < piece.size()) return std::string_view::npos;
    const char* const start = text.data();
    const char* const lastStart = start + (text.size() - piece.size());
    for (const char* p = start; p <= lastStart; ++p) {
        // The count reaches lastStart and no further, so a hit leaves room for the whole piece and
        // the comparison stays inside the text.
        p = static_cast<const char*>(
            std::memchr(p, piece.front(), static_cast<std::size_t>(lastStart - p) + 1));
        if (p == nullptr) return std::string_view::npos;
        if (SameBytes(p + 1, piece.data() + 1, piece.size() - 1)) {
            return static_cast<std::size_t>(p - start);
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t Find(std::string_view text, std::string_view needle, std::size_t start) {
    if (start == 0) start = 1;
    // A start just past the end is allowed: an empty needle in "abc" from 4 gives 4, from 5 it
    // gives 0.
    if (start > text.size() + 1) return 0;
    const std::size_t at = FindPiece(text.substr(start - 1), needle);
    // The place found counts from 0 within the shortened text: for "c" in "abcabc" from 4 it is 2,
    // and 2 + 4 gives position 6.
    return at == std::string_view::npos ? 0 : at + start;
}

bool LinePattern::Matches(std::string_view text) const {
    switch (shape_) {
        case Shape::Literal:
            return text == head_;
        case Shape::Prefix:
            return StartsWithBytes(text, head_);
        case Shape::Contains:
            return FindPiece(text, middle_.front()) != std::string_view::npos;
        case Shape::General:
            break;
    }
    if (!StartsWithBytes(text, head_)) return false;
    text.remove_prefix(head_.size());
    // The same walk as Like: each piece at its first place, the tail at the end.
    for (const std::string_view piece : middle_) {
        const std::size_t at = FindPiece(text, piece);
        if (at == std::string_view::npos) return false;
        text.remove_prefix(at + piece.size());
    }
    return EndsWith(text, tail_);
}

// Kept on purpose: only the space is removed; a tab or a line break stays part of the text
// (a name after «Player Name:» and a tab keeps the tab).
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view Left(std::string_view text, std::size_t count) {
    return text.substr(0, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string_view Mid(std::string_view text, std::size_t start) {
    if (start == 0) start = 1;
    // substr throws when its offset lies beyond the size, so a start past the end gets an empty
    // view instead.
    return start > text.size() ? std::string_view{} : text.substr(start - 1);
}

std::optional<std::string_view> Mid(std::string_view text, std::size_t start, std::int64_t count) {
    if (count < 0) return std::nullopt;
    return Mid(text, start).substr(0, static_cast<std::size_t>(count));
}

std::string FName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // The second of two ampersands is copied, so "A&&B" gives "A&B"; a lone one at the end
            // is dropped.
            if (++i == text.size()) break;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The bytes of multi-byte UTF-8 characters fall outside this range and stay unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace tolvan::text
