#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "stats/stats_record.h"

namespace tolvan::stats {

// Refills the record from the lines of a statistics file held in memory.
void ReadStatsText(std::string_view text, StatsRecord& record);

// Refills the record from the file at `path`. The caller has checked that it exists; a file
// that cannot be opened or read to its end leaves what was stored up to that point.
void ReadStats(const std::string& path, StatsRecord& record, const platform::FileSystem& files);

}  // namespace tolvan::stats
