// Text decoding on any bytes: the result is always UTF-8, and UTF-8 comes back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/text_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvan::platform;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool valid = IsValidUtf8(bytes);
    const std::string text = DecodeText(bytes);
    TOLVAN_FUZZ_CHECK(IsValidUtf8(text));
    if (valid) {
        TOLVAN_FUZZ_CHECK(text == bytes);
    } else {
        TOLVAN_FUZZ_CHECK(text == Windows1252ToUtf8(bytes));
        TOLVAN_FUZZ_CHECK(text.size() > bytes.size());
    }
    TOLVAN_FUZZ_CHECK(IsValidUtf8(Windows1252ToUtf8(bytes)));
    // Decoding twice changes nothing more.
    TOLVAN_FUZZ_CHECK(DecodeText(text) == text);
    return 0;
}
