#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::history {

// What tells two stored files apart: the 128-bit XXH3 digest of their lines, each ended by LF
// whatever its own line end (CR LF, a lone CR, a lone LF: the reader's rule). Two files whose
// lines are the same once their line ends are set aside are one game, kept once.
struct Digest {
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const Digest&, const Digest&) = default;
};

// A file of LF line ends whose last line is ended has the digest of its bytes as they are.
[[nodiscard]] Digest DigestOf(std::string_view bytes);

// The digest of the bytes as they stand, line ends and all: what a history of layout 4 or
// older kept, and keeps for a file until it is given its new digest (schema.cpp, version 5).
[[nodiscard]] Digest DigestOfBytes(std::string_view bytes);

// The digest a history holds, from its column; no value when it is no digest at all.
[[nodiscard]] std::optional<Digest> DigestOfColumn(const void* blob, int size);

// The digest as 32 lower-case hexadecimal digits, high half first.
[[nodiscard]] std::string HexText(const Digest& digest);

}  // namespace tolvan::history
