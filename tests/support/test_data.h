#pragma once

// Where the tests find their fixtures and the samples. The build names the clone's own
// folders; the environment may name copies instead, as the permission tests run as nobody
// from a copy of their binary, away from a clone that nobody may be unable to enter.

#include <cstdlib>
#include <string>

namespace tolvan::test_support {

[[nodiscard]] inline std::string TestDataFolder() {
    const char* copy = std::getenv("TOLVAN_TEST_DATA_DIR");
    return copy != nullptr && *copy != '\0' ? std::string(copy) : std::string(TOLVAN_TEST_DATA_DIR);
}

[[nodiscard]] inline std::string SamplesFolder() {
    const char* copy = std::getenv("TOLVAN_SAMPLES_DIR");
    return copy != nullptr && *copy != '\0' ? std::string(copy) : std::string(TOLVAN_SAMPLES_DIR);
}

}  // namespace tolvan::test_support
