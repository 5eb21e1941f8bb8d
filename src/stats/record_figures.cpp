#include "stats/record_figures.h"

#include <algorithm>
#include <cstddef>

namespace tolvan::stats {

int ShownPlayers(const StatsRecord& record) {
    return std::clamp<int>(record.PlayerCount, 1, kMaxPlayers);
}

std::int64_t Magnitude(std::int32_t figure) {
    const std::int64_t wide = figure;
    return wide < 0 ? -wide : wide;
}

std::int64_t ResourceTotal(const StatsRecord& record, int player) {
    const auto r = [&](ResourceStat stat) {
        return Magnitude(record.Resources[stat][static_cast<std::size_t>(player)]);
    };
    // Current RU's take no part: they are what is left of the rest.
    return r(Started) + r(Collected) + r(Received) + r(Injected) + r(ViaBounties) + r(Generated) -
           r(Spent) - r(Given);
}

}  // namespace tolvan::stats
