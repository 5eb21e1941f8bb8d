/*
 * Turns a file's bytes into the 128-bit key that tells kept files apart, and converts that key
 * from its stored form and to text. DigestOf hashes the lines with their ends brought to LF,
 * DigestOfBytes the bytes untouched; both go through Canonical, so their results share one byte
 * order.
 */
#include "history/digest.h"

#include <xxhash.h>

#include <cstring>
#include <string>

#include "text/text_lines.h"

namespace tolvan::history {

namespace {

XXH128_hash_t LinesHash(std::string_view bytes) {
    // Most files need no copy: lines ended by LF alone are hashed as they stand.
    if (bytes.find('\r') == std::string_view::npos) {
        if (bytes.empty() || bytes.back() == '\n') return XXH3_128bits(bytes.data(), bytes.size());
        // A last line without an end gets one, so "a\nb" and "a\nb\n" have the same digest.
        std::string ended(bytes);
        ended.push_back('\n');
        return XXH3_128bits(ended.data(), ended.size());
    }
    std::string lines;
    // One extra byte is enough: no line end grows, and only an unended last line gains an LF.
    lines.reserve(bytes.size() + 1);
    text::ForEachLine(bytes, [&lines](std::string_view line) {
        lines.append(line);
        lines.push_back('\n');
    });
    return XXH3_128bits(lines.data(), lines.size());
}

// The canonical form is big-endian, the same on every machine, so a database moves freely.
Digest Canonical(XXH128_hash_t hash) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    Digest digest;
    for (std::size_t i = 0; i < digest.bytes.size(); ++i) digest.bytes[i] = canonical.digest[i];
    return digest;
}

}  // namespace

Digest DigestOf(std::string_view bytes) {
    return Canonical(LinesHash(bytes));
}

Digest DigestOfBytes(std::string_view bytes) {
    return Canonical(XXH3_128bits(bytes.data(), bytes.size()));
}

std::optional<Digest> DigestOfColumn(const void* blob, int size) {
    Digest digest;
    // Checking the size first keeps the copy from reading past a short blob.
    if (blob == nullptr || size != static_cast<int>(digest.bytes.size())) return std::nullopt;
    std::memcpy(digest.bytes.data(), blob, digest.bytes.size());
    return digest;
}

std::string HexText(const Digest& digest) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : digest.bytes) {
        // High half first: the byte 0x3f gives "3f".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

}  // namespace tolvan::history
