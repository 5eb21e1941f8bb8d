#pragma once

// A sound history damaged in its middle, as a failing disk leaves one: 2 KiB overwritten at
// the start of a page of the `files` table that is neither its first nor its last leaf. Or one
// whose pages are all in their place while a kept file's bytes were overwritten.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::test_support {

// The statistics file of game `i`: its own bytes, one of seven player names.
inline std::string GameText(int i) {
    return "Player Name: P" + std::to_string(i % 7) + "\r\nRU's Collected: " + std::to_string(i) +
           "\r\n";
}

// The page size of the closed history at `path`, every page of it first copied from the log
// into the file, none left in the log.
inline std::int64_t PageSizeInFile(const std::string& path) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return db.execAndGet("PRAGMA page_size").getInt64();
}

// Overwrites the start of page `page` of the closed history at `path` with 2 KiB of junk,
// every page of it first copied from the log into the file.
inline void DamagePage(const std::string& path, std::int64_t page) {
    const std::int64_t pageSize = PageSizeInFile(path);
    std::string junk(2048, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) {
        junk[i] = static_cast<char>((i * 151 + 7) & 0xff);
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>((page - 1) * pageSize));
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    if (!file) throw std::runtime_error("the history could not be damaged");
}

// The leaf pages of `table` in the closed history at `path`, in their order in the file.
inline std::vector<std::int64_t> LeavesOf(const std::string& path, const std::string& table) {
    (void)PageSizeInFile(path);  // the pages in the file, where dbstat finds them
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    SQLite::Statement leaf(db,
                           "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                           "ORDER BY pageno");
    leaf.bind(1, table);
    std::vector<std::int64_t> leaves;
    while (leaf.executeStep()) leaves.push_back(leaf.getColumn(0).getInt64());
    return leaves;
}

// Damages the middle one of the leaves of `table` (its only page, for a small table); returns
// the page overwritten.
inline std::int64_t DamageTable(const std::string& path, const std::string& table) {
    const std::vector<std::int64_t> leaves = LeavesOf(path, table);
    if (leaves.empty()) throw std::runtime_error("no table " + table + " to damage");
    const std::int64_t page = leaves[leaves.size() / 2];
    DamagePage(path, page);
    return page;
}

// Damages the closed history at `path` in the middle of its files table, among leaves that
// still read around it; returns the page overwritten.
inline std::int64_t DamageTheFilesTable(const std::string& path) {
    if (LeavesOf(path, "files").size() < 3) {
        throw std::runtime_error("the files table has fewer than 3 leaves");
    }
    return DamageTable(path, "files");
}

// Damages the one page of the closed history that holds `bytes` (found once in the whole
// file); returns the page overwritten.
inline std::int64_t DamageThePageHolding(const std::string& path, const std::string& bytes) {
    const std::int64_t pageSize = PageSizeInFile(path);
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = whole.find(bytes);
    if (at == std::string::npos || whole.find(bytes, at + 1) != std::string::npos) {
        throw std::runtime_error("the history does not hold those bytes once");
    }
    const std::int64_t page = static_cast<std::int64_t>(at) / pageSize + 1;
    DamagePage(path, page);
    return page;
}

// Overwrites `from` with `to` in the stored bytes of the kept file `id` of the history at
// `path`, through SQLite, and leaves its digest as it was.
inline void AlterKeptBytes(const std::string& path, std::int64_t id, std::string_view from,
                           std::string_view to) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE, 5000);
    SQLite::Statement read(db, "SELECT bytes FROM file_bytes WHERE file_id = ?");
    read.bind(1, id);
    if (!read.executeStep()) throw std::runtime_error("no kept file has that id");
    std::string bytes = read.getColumn(0).getString();
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos) throw std::runtime_error("the kept file has no such text");
    bytes.replace(at, from.size(), to);
    SQLite::Statement write(db, "UPDATE file_bytes SET bytes = ? WHERE file_id = ?");
    write.bind(1, bytes.data(), static_cast<int>(bytes.size()));
    write.bind(2, id);
    write.exec();
}

}  // namespace tolvan::test_support
