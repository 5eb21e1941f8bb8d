#include "app/history_modes.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/csv_export.h"
#include "app/import_text.h"
#include "app/line_erasure.h"
#include "app/utc_time.h"

#include "history/died_links.h"
#include "history/history.h"
#include "history/import.h"
#include "history/repair.h"
#include "history/soundness.h"
#include "platform/default_paths.h"
#include "platform/terminal.h"
#include "platform/text_decoding.h"
#include "tables/csv_writer.h"

namespace tolvan::app {

namespace {

// A path given on the command line wins, and the default is asked for only without one. Every mode
// takes its path from here, so all of them mean the same file.
std::string HistoryPath(const CommandLine& command) {
    return command.history ? *command.history : platform::DefaultHistoryFile();
}

// Opens the history for reading only; on a failure writes the error line and gives none.
// The file is not checked whole, which takes as long as reading every game's bytes: a mode
// reads its rows first and prints them only once it has them all, so a damaged page it meets
// (SQLite's own error) stops it before its first row. Damage where it does not read cannot
// change what it prints.
std::unique_ptr<history::History> OpenForReading(const CommandLine& command, const Program& program,
                                                 const platform::AllFiles& files,
                                                 const Streams& streams) {
    history::OpenOptions options;
    options.access = history::Access::ReadOnly;
    history::Answer<std::unique_ptr<history::History>> opened =
        history::History::Open(HistoryPath(command), files, options);
    if (!opened.ok) {
        Write(streams.err, ErrorLine("history " + opened.error, program));
        return nullptr;
    }
    return std::move(opened.value);
}

// Rows are held until the list is whole, and go out at once: a list that fails part way
// prints none of its rows, and a hundred thousand of them go out in a few large writes.
class RowWriter {
  public:
    RowWriter() = default;
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void Field(std::string_view text) {
        if (!first_) line_.push_back(',');
        first_ = false;
        tables::AppendCsvField(line_, text);
    }
    void Field(std::int64_t number) {
        if (!first_) line_.push_back(',');
        first_ = false;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        line_.append(digits, end);
    }
    // Text that needs no quoting, added in place.
    template <typename Append>
    void PlainField(Append&& append) {
        if (!first_) line_.push_back(',');
        first_ = false;
        append(line_);
    }
    void EndRow() {
        line_.push_back('\n');
        first_ = true;
        // Held in pieces, which are never copied as they grow.
        if (line_.size() >= kPiece) {
            held_.push_back(std::move(line_));
            line_.clear();
            line_.reserve(kPiece + kPiece / 8);
        }
    }
    void WriteTo(std::FILE* stream) const {
        for (const std::string& piece : held_) Write(stream, piece);
        Write(stream, line_);
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::vector<std::string> held_;
    std::string line_;
    bool first_ = true;
};

// "seen 1200 files, added 300", rewritten in place a few times a second.
class ProgressLine {
  public:
    ProgressLine(std::FILE* stream, bool shown)
        : stream_(stream),
          shown_(shown),
          sequences_(shown && platform::TakesTerminalSequences(stream)) {}

    void Show(const history::ImportCounts& counts) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (written_ && now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        const std::string line = ImportProgressText(counts.seen, counts.added);
        // Spaces take back a longer line before, where no sequence erases it.
        const std::size_t pad = sequences_ ? 0 : width_ - std::min(width_, line.size());
        Write(stream_, "\r" + line + std::string(pad, ' '));
        width_ = std::max(width_, line.size());
        written_ = true;
    }
    void Clear() {
        if (written_) Write(stream_, LineErasure(sequences_, width_));
        written_ = false;
        width_ = 0;
    }

  private:
    std::FILE* stream_;
    bool shown_;
    bool sequences_;  // the terminal erases a line with ESC [ K
    bool written_ = false;
    std::size_t width_ = 0;  // the longest line shown
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

int ImportFiles(const CommandLine& command, const Program& program, const platform::AllFiles& files,
                const Streams& streams) {
    history::Answer<std::unique_ptr<history::History>> opened =
        history::History::Open(HistoryPath(command), files);
    if (!opened.ok) {
        Write(streams.err, ErrorLine("history " + opened.error, program));
        return 1;
    }
    history::History& kept = *opened.value;
    if (!kept.Writable()) {
        Write(streams.err, ErrorLine("history " + kept.Path() + ": " + kept.ReadOnlyReason() +
                                         "; nothing was imported",
                                     program));
        return 1;
    }

    ProgressLine progress(streams.err, streams.progress);
    const history::ImportOutcome outcome = history::Import(
        kept, files, command.paths,
        [&](const history::ImportCounts& counts) {
            progress.Show(counts);
            return true;
        },
        {}, command.again);
    progress.Clear();
    for (const std::string& passed : outcome.passedOver) {
        Write(streams.err, ErrorLine(passed, program));
    }
    for (const std::string& unreadable : outcome.unreadable) {
        Write(streams.err, ErrorLine(unreadable, program));
    }
    // A game the player deleted stays deleted; named with the way to keep it after all.
    for (const std::string& deleted : outcome.deleted) {
        Write(streams.err, ErrorLine(deleted + ": deleted from the history earlier, so not kept; " +
                                         std::string(program.name) + " --import --again " +
                                         deleted + " keeps it",
                                     program));
    }
    if (!outcome.error.empty()) {
        Write(streams.err, ErrorLine("history " + outcome.error + "; the import stopped", program));
    }
    const history::ImportCounts& counts = outcome.counts;
    // The part on deleted files comes only when there are some, so the line that scripts
    // read stays as it was for every other import.
    std::string summary = "added " + std::to_string(counts.added) + ", kept already " +
                          std::to_string(counts.keptAlready) + ", not statistics files " +
                          std::to_string(counts.notStatistics);
    if (counts.deleted > 0) {
        summary += ", deleted earlier and not kept " + std::to_string(counts.deleted);
    }
    Write(streams.out, summary + "\n");
    return outcome.error.empty() && outcome.unreadable.empty() ? 0 : 1;
}

int ListGames(const CommandLine& command, const Program& program, const platform::AllFiles& files,
              const Streams& streams) {
    const std::unique_ptr<history::History> kept = OpenForReading(command, program, files, streams);
    if (!kept) return 1;
    RowWriter rows;
    // Columns added later come after the first seven, so scripts that read those keep working.
    for (const char* heading : {"id", "kind", "file", "modified", "stored", "players", "names",
                                "length", "out_of_step", "game", "note"}) {
        rows.Field(heading);
    }
    rows.EndRow();
    std::string names;
    const history::Answer<std::int64_t> listed =
        kept->ForEachGame({}, [&](const history::GameRow& game) {
            rows.Field(game.id);
            rows.Field(history::KindText(game.kind));
            rows.Field(game.name);
            rows.PlainField([&](std::string& out) { AppendUtcTime(out, game.modified); });
            rows.PlainField([&](std::string& out) { AppendUtcTime(out, game.stored); });
            rows.Field(game.players);
            names.clear();
            for (std::size_t i = 0; i < game.names.size(); ++i) {
                if (i > 0) names += "; ";
                names += game.names[i];
            }
            rows.Field(names);
            rows.Field(history::LengthText(game.lastDeath, game.someAlive));
            rows.Field(game.outOfStep);
            if (game.game != 0) {
                rows.Field(game.game);
            } else {
                rows.Field(std::string_view());
            }
            rows.Field(history::NotesText(game.notes, game.noteFile, game.fallenSeat));
            rows.EndRow();
            return true;
        });
    if (!listed.ok) {
        Write(streams.err, ErrorLine("history " + listed.error, program));
        return 1;
    }
    rows.WriteTo(streams.out);
    return 0;
}

int ListPlayers(const CommandLine& command, const Program& program, const platform::AllFiles& files,
                const Streams& streams) {
    const std::unique_ptr<history::History> kept = OpenForReading(command, program, files, streams);
    if (!kept) return 1;
    history::Answer<std::vector<history::PlayerTotals>> totals = kept->Totals();
    if (totals.ok && command.with) {
        const bool known = std::any_of(
            totals.value.begin(), totals.value.end(),
            [&](const history::PlayerTotals& player) { return player.name == *command.with; });
        if (!known) {
            Write(streams.err, ErrorLine("no kept game has the player '" + *command.with +
                                             "' (--players lists them)",
                                         program));
            return 2;
        }
        totals = kept->TotalsWith(*command.with);
    }
    if (!totals.ok) {
        Write(streams.err, ErrorLine("history " + totals.error, program));
        return 1;
    }
    RowWriter rows;
    for (const char* heading : {"name", "games", "survived", "ru_collected", "ru_total",
                                "ships_acquired", "ships_killed", "ships_lost", "fell_first"}) {
        rows.Field(heading);
    }
    rows.EndRow();
    for (const history::PlayerTotals& player : totals.value) {
        rows.Field(player.name);
        rows.Field(player.games);
        rows.Field(player.survived);
        for (const history::Figure figure : history::kFigures) {
            rows.Field(history::FigureOf(player.figures, figure));
        }
        rows.Field(player.fellFirst);
        rows.EndRow();
    }
    rows.WriteTo(streams.out);
    return 0;
}

namespace {

// The soundness of the command's history; on a failure to look, writes the error line and
// gives none.
std::optional<history::Soundness> Checked(const std::string& path, const Program& program,
                                          const platform::AllFiles& files, const Streams& streams) {
    history::Answer<history::Soundness> checked = history::CheckHistory(path, files);
    if (!checked.ok) {
        Write(streams.err, ErrorLine("history " + checked.error, program));
        return std::nullopt;
    }
    return std::move(checked.value);
}

}  // namespace

int CheckHistory(const CommandLine& command, const Program& program,
                 const platform::AllFiles& files, const Streams& streams) {
    const std::string path = HistoryPath(command);
    const std::optional<history::Soundness> checked = Checked(path, program, files, streams);
    if (!checked) return 1;
    if (!checked->sound) {
        // Every altered file is named here, where the window names the first few.
        const std::string damage =
            checked->altered.empty()
                ? checked->damage
                : history::AlteredDamage(checked->altered, checked->altered.size());
        Write(streams.err,
              ErrorLine("history " + path + ": " + history::DamagedReason(damage), program));
        return 1;
    }
    Write(streams.out, "history " + path + ": sound\n");
    return 0;
}

int RepairHistory(const CommandLine& command, const Program& program,
                  const platform::AllFiles& files, const Streams& streams) {
    const std::string path = HistoryPath(command);
    const std::optional<history::Soundness> checked = Checked(path, program, files, streams);
    if (!checked) return 1;
    if (checked->sound) {
        Write(streams.out, "history " + path + ": sound; nothing to repair\n");
        return 0;
    }
    const history::Answer<history::RepairOutcome> repaired = history::RepairHistory(path, files);
    if (!repaired.ok) {
        Write(streams.err, ErrorLine("history " + repaired.error +
                                         (repaired.value.leftAside ? "" : "; nothing was changed"),
                                     program));
        return 1;
    }
    const history::RepairOutcome& outcome = repaired.value;
    std::string line = "history " + path + ": repaired, keeping " + std::to_string(outcome.files) +
                       " files and " + std::to_string(outcome.joins) + " joined names";
    if (outcome.nameless > 0) {
        line += " (" + std::to_string(outcome.nameless) +
                " files under a name of their own, as theirs could not be read)";
    }
    if (!outcome.altered.empty()) {
        const bool one = outcome.altered.size() == 1;
        line += " (" + std::to_string(outcome.altered.size()) + (one ? " file" : " files") +
                " kept as damaged-ID-NAME, as " +
                (one ? "its bytes differ from its digest: "
                     : "their bytes differ from their digests: ") +
                history::NamedFiles(outcome.altered, outcome.altered.size()) + ")";
    }
    Write(streams.out, line + "; the damaged file is kept as " + outcome.keptAs + "\n");
    return 0;
}

// The map is settled before the history is opened, so a wrong --map is reported without touching
// the history.
int ExportGameCsv(const CommandLine& command, const Program& program,
                  const platform::AllFiles& files, const Streams& streams) {
    const MapChoice map = ChooseMap(command, files, program);
    if (map.failure) {
        // Written as it stands, since ChooseMap has already made it a full error line.
        Write(streams.err, map.failure->err);
        return map.failure->status;
    }
    const std::unique_ptr<history::History> kept = OpenForReading(command, program, files, streams);
    if (!kept) return 1;
    // The id is read without a test, so callers must come here only when it is set, as RunMode
    // does. The answer has two levels: not ok means the reading failed and gives 1, while ok
    // without a value means there is no such id and gives 2.
    history::Answer<std::optional<std::string>> bytes = kept->GameBytes(*command.gameId);
    if (!bytes.ok) {
        Write(streams.err, ErrorLine("history " + bytes.error, program));
        return 1;
    }
    if (!bytes.value) {
        Write(streams.err, ErrorLine("no kept file has the id " + std::to_string(*command.gameId) +
                                         " (--games lists them)",
                                     program));
        return 2;
    }
    // Read again by the same reader as a file on disk, so a past game gains its later fixes.
    Write(streams.out, TableCsv(command, platform::DecodeText(std::move(*bytes.value)), map.value));
    return 0;
}

}  // namespace tolvan::app
