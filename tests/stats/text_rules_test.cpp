#include "stats/text_rules.h"

#include <gtest/gtest.h>

namespace tolvan::stats {
namespace {

TEST(MyStrTest, ReadsTheFigureAfterTheColon) {
    EXPECT_EQ(MyStr("RU's Spent: 500"), 500);
    EXPECT_EQ(MyStr("RU's Spent:500  WARNING: x"), -500);
}

}  // namespace
}  // namespace tolvan::stats
