#include "app/utc_time.h"

#include <chrono>
#include <cstdio>

namespace tolvan::app {

void AppendUtcTime(std::string& out, std::int64_t seconds) {
    using namespace std::chrono;
    // The day and the second of the day as floor<days> and hh_mm_ss give them, by hand: they
    // cost more than the rest of a row of the games list.
    std::int64_t day = seconds / 86400;
    std::int64_t second = seconds % 86400;
    if (second < 0) {
        second += 86400;
        --day;
    }
    const year_month_day date{sys_days{days{day}}};
    const int year = static_cast<int>(date.year());
    const auto hours = static_cast<int>(second / 3600);
    const auto minutes = static_cast<int>(second / 60 % 60);
    const auto secs = static_cast<int>(second % 60);
    if (year < 0 || year > 9999) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", year,
                      unsigned(date.month()), unsigned(date.day()), hours, minutes, secs);
        out += text;
        return;
    }
    // Lists print two of these a row, a hundred thousand rows and more: digits by hand.
    char text[] = "0000-00-00T00:00:00Z";
    const auto put = [&](std::size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, year, 4);
    put(5, static_cast<int>(unsigned(date.month())), 2);
    put(8, static_cast<int>(unsigned(date.day())), 2);
    put(11, hours, 2);
    put(14, minutes, 2);
    put(17, secs, 2);
    out.append(text, sizeof text - 1);
}

std::string UtcTimeText(std::int64_t seconds) {
    std::string text;
    AppendUtcTime(text, seconds);
    return text;
}

}  // namespace tolvan::app
