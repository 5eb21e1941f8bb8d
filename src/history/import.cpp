#include "history/import.h"

#include <utility>

namespace tolvan::history {

namespace {

class Importer {
  public:
    Importer(History& history, const platform::FileSystem& files, const ImportProgress& progress,
             const ImportBatching& batching)
        : history_(history), files_(files), progress_(progress), batching_(batching) {}

    // False once the import has to stop.
    bool Take(const std::string& path) {
        ++out_.counts.seen;
        platform::BytesOutcome read = files_.ReadBytes(path);
        if (!read.ok) {
            Unreadable(path + ": cannot be read: " + read.error);
        } else {
            if (batch_.empty()) batchStart_ = std::chrono::steady_clock::now();
            batchBytes_ += read.bytes.size();
            // The time comes with the bytes, from the open file: one look at each file.
            const std::int64_t modified =
                read.modified
                    ? *read.modified
                    : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
                          .time_since_epoch()
                          .count();
            batch_.push_back({BaseName(path), modified, std::move(read.bytes)});
            paths_.push_back(path);
            if (batch_.size() >= batching_.files || batchBytes_ >= batching_.bytes ||
                std::chrono::steady_clock::now() - batchStart_ >= batching_.time) {
                if (!Flush()) return false;
            }
        }
        return Report();
    }

    void Unreadable(std::string what) {
        ++out_.counts.unreadable;
        out_.unreadable.push_back(std::move(what));
    }

    bool Flush() {
        if (batch_.empty()) return true;
        const BatchOutcome stored = history_.StoreBatch(batch_);
        for (std::size_t i = 0; i < stored.files.size(); ++i) {
            const StoreOutcome& outcome = stored.files[i];
            switch (outcome.result) {
                case StoreResult::Added:
                    ++out_.counts.added;
                    break;
                case StoreResult::KeptAlready:
                    ++out_.counts.keptAlready;
                    break;
                case StoreResult::NotStatistics:
                    ++out_.counts.notStatistics;
                    break;
                case StoreResult::Failed:
                    if (stored.error.empty()) {
                        Unreadable(paths_[i] + ": cannot be kept: " + outcome.error);
                    }
                    break;
            }
        }
        batch_.clear();
        paths_.clear();
        batchBytes_ = 0;
        if (!stored.error.empty()) {
            out_.error = stored.error;
            return false;
        }
        return true;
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
    History& history_;
    const platform::FileSystem& files_;
    const ImportProgress& progress_;
    const ImportBatching& batching_;
    std::vector<FileToStore> batch_;
    std::vector<std::string> paths_;
    std::size_t batchBytes_ = 0;
    std::chrono::steady_clock::time_point batchStart_;
    ImportOutcome out_;
};

}  // namespace

std::string BaseName(const std::string& path) {
#ifdef _WIN32
    const std::size_t at = path.find_last_of("/\\");
#else
    const std::size_t at = path.rfind('/');
#endif
    return at == std::string::npos ? path : path.substr(at + 1);
}

ImportOutcome Import(History& history, const platform::FileSystem& files,
                     const std::vector<std::string>& paths, const ImportProgress& progress,
                     const ImportBatching& batching) {
    Importer importer(history, files, progress, batching);
    if (!history.Writable()) {
        importer.Outcome().error = history.Path() + ": " + history.ReadOnlyReason();
        return std::move(importer.Outcome());
    }
    bool going = importer.Report();
    for (std::size_t p = 0; going && p < paths.size(); ++p) {
        const std::string& path = paths[p];
        if (files.IsFolder(path)) {
            platform::TreeListing listing = files.ListTxtTree(path);
            for (std::string& folder : listing.unreadable) importer.Unreadable(std::move(folder));
            for (std::size_t f = 0; going && f < listing.files.size(); ++f) {
                going = importer.Take(listing.files[f]);
            }
        } else {
            going = importer.Take(path);
        }
    }
    // The files read before a stop are kept too, unless the history itself failed.
    ImportOutcome& outcome = importer.Outcome();
    if (outcome.error.empty() && importer.Flush() && !outcome.cancelled) importer.Report();
    return std::move(outcome);
}

}  // namespace tolvan::history
