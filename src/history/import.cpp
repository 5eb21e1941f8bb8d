#include "history/import.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "history/digest.h"
#include "history/game_figures.h"
#include "platform/path_rules.h"

// An import runs on two threads: one walks the folders, reads the files, makes their digests,
// looks them up through a connection of its own and derives the figures of those not kept,
// while the caller's thread writes the batch before. Storing then costs little more than
// reading and deriving alone.

namespace tolvan::history {

namespace {

// One thing the reading thread met, in the order met.
struct Met {
    enum class Kind { File, Unreadable, UnlistedFolder, PassedOver } kind = Kind::File;
    std::string path;
    std::string why;    // Unreadable, UnlistedFolder, PassedOver: "name: why"
    PreparedFile file;  // File
};

using Batch = std::vector<Met>;

// The batches between the two threads: at most two wait, so memory stays that of a few
// batches however many files there are.
class BatchQueue {
  public:
    // False once the taker has stopped.
    bool Put(Batch batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || waiting_.size() < 2; });
        if (stopped_) return false;
        waiting_.push_back(std::move(batch));
        changed_.notify_all();
        return true;
    }
    // No value once every batch has been taken and the reading is done.
    std::optional<Batch> Take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_ || !waiting_.empty(); });
        if (waiting_.empty()) return std::nullopt;
        Batch batch = std::move(waiting_.front());
        waiting_.pop_front();
        changed_.notify_all();
        return batch;
    }
    void Finish() {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    }
    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }
    bool Stopped() {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> waiting_;
    bool finished_ = false;
    bool stopped_ = false;
};

class Reader final : public platform::TreeSink {
  public:
    Reader(const std::string& historyPath, const platform::HistoryFiles& files,
           const ImportBatching& batching, BatchQueue& queue)
        : files_(files), batching_(batching), queue_(queue) {
        // The thread's own connection, only to look digests up; without it the writing
        // thread looks them up and derives the figures itself.
        OpenOptions options;
        options.access = Access::ReadOnly;
        Answer<std::unique_ptr<History>> opened = History::Open(historyPath, files, options);
        if (opened.ok) lookup_ = std::move(opened.value);
    }

    void Walk(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            if (!going_ || queue_.Stopped()) break;
            // A folder's files are read as the walk finds them, so that the import holds a few
            // batches however many files the folder has.
            if (files_.IsFolder(path)) {
                files_.WalkTxtTree(path, *this);
            } else {
                going_ = Read(path);
            }
        }
        Seal();
    }

    bool File(const std::string& name) override {
        going_ = Read(name);
        return going_;
    }

    void Unreadable(std::string what) override {
        Add({Met::Kind::UnlistedFolder, {}, std::move(what), {}});
    }

  private:
    // False once the import has stopped.
    bool Read(const std::string& path) {
        platform::BytesOutcome read = files_.ReadBytes(path);
        if (read.refused != platform::Refusal::None) {
            const char* why =
                read.refused == platform::Refusal::TooLarge ? "too large" : "not a regular file";
            Add({Met::Kind::PassedOver,
                 path,
                 path + ": not a statistics file (" + std::string(why) + ")",
                 {}});
        } else if (!read.ok) {
            Add({Met::Kind::Unreadable, path, path + ": cannot be read: " + read.error, {}});
        } else {
            Met met{Met::Kind::File, path, {}, {}};
            // The time comes with the bytes, from the open file: one look at each file.
            met.file.file = {platform::BaseName(path), read.modified.value_or(NowSeconds()),
                             std::move(read.bytes)};
            met.file.digest = DigestOf(met.file.file.bytes);
            bytes_ += met.file.file.bytes.size();
            Add(std::move(met));
        }
        if (filesInBatch_ >= batching_.files || bytes_ >= batching_.bytes ||
            std::chrono::steady_clock::now() - started_ >= batching_.time) {
            return Seal();
        }
        return true;
    }

    void Add(Met met) {
        if (batch_.empty()) started_ = std::chrono::steady_clock::now();
        if (met.kind != Met::Kind::UnlistedFolder) ++filesInBatch_;
        batch_.push_back(std::move(met));
    }

    // Hands the batch over, its files looked up and the figures of those not kept derived.
    bool Seal() {
        if (batch_.empty()) return !queue_.Stopped();
        if (lookup_) {
            std::vector<Digest> digests;
            for (const Met& met : batch_) {
                if (met.kind == Met::Kind::File) digests.push_back(met.file.digest);
            }
            const Answer<std::vector<std::int64_t>> kept = lookup_->KeptIds(digests);
            std::size_t k = 0;
            for (Met& met : batch_) {
                if (met.kind != Met::Kind::File || !kept.ok) continue;
                PreparedFile& file = met.file;
                file.looked = true;
                file.keptId = kept.value[k++];
                if (file.keptId != 0) continue;
                try {
                    file.seats = DeriveFigures(file.file.bytes, &file.facts);
                    file.derived = true;
                } catch (const std::exception&) {
                    // The writing thread tries again, and tells why.
                }
            }
        }
        const bool going = queue_.Put(std::move(batch_));
        batch_.clear();
        filesInBatch_ = 0;
        bytes_ = 0;
        return going;
    }

    static std::int64_t NowSeconds() {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
            .time_since_epoch()
            .count();
    }

    const platform::HistoryFiles& files_;
    const ImportBatching& batching_;
    BatchQueue& queue_;
    std::unique_ptr<History> lookup_;
    bool going_ = true;  // false once the import has stopped
    Batch batch_;
    std::size_t filesInBatch_ = 0;
    std::size_t bytes_ = 0;
    std::chrono::steady_clock::time_point started_;
};

class Writer {
  public:
    Writer(History& history, const ImportProgress& progress, bool again)
        : history_(history), progress_(progress), again_(again) {}

    // False once the import has to stop.
    bool Take(Batch& batch) {
        std::vector<PreparedFile> files;
        std::vector<std::string> paths;
        bool going = true;
        for (Met& met : batch) {
            if (met.kind == Met::Kind::UnlistedFolder) {
                Unreadable(std::move(met.why));
                continue;
            }
            ++out_.counts.seen;
            if (met.kind == Met::Kind::Unreadable) {
                Unreadable(std::move(met.why));
            } else if (met.kind == Met::Kind::PassedOver) {
                ++out_.counts.notStatistics;
                out_.passedOver.push_back(std::move(met.why));
            } else {
                met.file.file.again = again_;
                files.push_back(std::move(met.file));
                paths.push_back(std::move(met.path));
            }
            // The files read before a stop are kept too.
            if (!Report()) {
                going = false;
                break;
            }
        }
        return Store(files, paths) && going;
    }

    bool Report() {
        if (progress_ && !progress_(out_.counts)) {
            out_.cancelled = true;
            return false;
        }
        return true;
    }

    ImportOutcome& Outcome() { return out_; }

  private:
    void Unreadable(std::string what) {
        ++out_.counts.unreadable;
        out_.unreadable.push_back(std::move(what));
    }

    bool Store(std::vector<PreparedFile>& files, const std::vector<std::string>& paths) {
        if (files.empty()) return true;
        const BatchOutcome stored = history_.StorePrepared(files);
        for (std::size_t i = 0; i < stored.files.size(); ++i) {
            const StoreOutcome& outcome = stored.files[i];
            switch (outcome.result) {
                case StoreResult::Added:
                    ++out_.counts.added;
                    if (KindOfName(files[i].file.name) == FileKind::Died) ++out_.counts.addedDied;
                    break;
                case StoreResult::KeptAlready:
                    ++out_.counts.keptAlready;
                    break;
                case StoreResult::NotStatistics:
                    ++out_.counts.notStatistics;
                    break;
                case StoreResult::Deleted:
                    ++out_.counts.deleted;
                    out_.deleted.push_back(paths[i]);
                    break;
                case StoreResult::Failed:
                    if (stored.error.empty()) {
                        Unreadable(paths[i] + ": cannot be kept: " + outcome.error);
                    }
                    break;
            }
        }
        if (!stored.error.empty()) {
            out_.error = stored.error;
            return false;
        }
        return true;
    }

    History& history_;
    const ImportProgress& progress_;
    bool again_;  // files the player deleted are kept again
    ImportOutcome out_;
};

}  // namespace

ImportOutcome Import(History& history, const platform::HistoryFiles& files,
                     const std::vector<std::string>& paths, const ImportProgress& progress,
                     const ImportBatching& batching, bool again) {
    Writer writer(history, progress, again);
    ImportOutcome& outcome = writer.Outcome();
    if (!history.Writable()) {
        outcome.error = history.Path() + ": " + history.ReadOnlyReason();
        return std::move(outcome);
    }
    if (!writer.Report()) return std::move(outcome);

    BatchQueue queue;
    std::string readingError;
    std::thread reading;
    try {
        reading = std::thread([&] {
            try {
                Reader reader(history.Path(), files, batching, queue);
                reader.Walk(paths);
            } catch (const std::bad_alloc&) {
                readingError = "not enough memory to read the files";
            } catch (const std::exception& e) {
                readingError = e.what();
            }
            queue.Finish();
        });
    } catch (const std::system_error& e) {
        outcome.error = std::string("the files cannot be read: ") + e.what();
        return std::move(outcome);
    }
    bool going = true;
    while (going) {
        std::optional<Batch> batch = queue.Take();
        if (!batch) break;
        going = writer.Take(*batch);
    }
    queue.Stop();
    reading.join();
    if (!readingError.empty() && outcome.error.empty()) {
        outcome.error = "the import stopped: " + readingError;
        going = false;
    }
    if (going) writer.Report();
    return std::move(outcome);
}

}  // namespace tolvan::history
