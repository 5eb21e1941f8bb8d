#include "app/utc_time.h"

#include <gtest/gtest.h>

namespace tolvan::app {
namespace {

TEST(UtcTimeText, IsoTimeInUtc) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1700000000, "2023-11-14T22:13:20Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {2147483648, "2038-01-19T03:14:08Z"},
        // Years of other than four digits, as a damaged history may hold.
        {253402300800, "10000-01-01T00:00:00Z"},
        {-62167219200, "0000-01-01T00:00:00Z"},
        {-62167219201, "-001-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(UtcTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tolvan::app
