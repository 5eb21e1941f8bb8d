#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvan::history {

// What tells two stored files apart: the 128-bit XXH3 digest of their bytes. Files with the
// same bytes are kept once.
struct Digest {
    std::array<std::uint8_t, 16> bytes{};

    friend bool operator==(const Digest&, const Digest&) = default;
};

[[nodiscard]] Digest DigestOf(std::string_view bytes);

// The digest as 32 lower-case hexadecimal digits, high half first.
[[nodiscard]] std::string HexText(const Digest& digest);

}  // namespace tolvan::history
