// Text decoding on any bytes: the result is always UTF-8, and UTF-8 comes back unchanged.
// A text file's decoding differs only where it starts with a UTF-16 byte order mark.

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
    // A text file with a UTF-16 byte order mark is read as UTF-16, any other as above.
    const std::string marked = DecodeTextWithMark(bytes);
    TOLVAN_FUZZ_CHECK(IsValidUtf8(marked));
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF")) {
        TOLVAN_FUZZ_CHECK(marked == text);
    }
    return 0;
}
