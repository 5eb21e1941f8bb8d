// The name the window offers for a table, and the file a drag brings.

#include "window/file_names.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "window/dropped_file.h"

namespace tolvan::window {
namespace {

struct CsvNameCase {
    const char* currentFile;
    tables::ViewCode view;
    const char* name;
};

// Only the last extension is replaced, so "game.end.stats.txt" keeps its first two dots, and the
// dot that begins ".hidden" does not count as one. Without a file the view's name stands alone,
// with no hyphen before it. The view -1 is named like view 0.
TEST(SuggestedCsvName, StatisticsFileAndViewName) {
    const CsvNameCase cases[] = {
        {"Game_End_Stats.txt", 0, "Game_End_Stats-ru.csv"},
        {"Game_End_Stats.txt", 1, "Game_End_Stats-damage.csv"},
        {"Ann_DIED_STATS.txt", 8, "Ann_DIED_STATS-killed-fighters.csv"},
        {"R&&D_DIED_STATS.txt", 13, "R&&D_DIED_STATS-lost-noncombat.csv"},
        {"game.end.stats.txt", 2, "game.end.stats-acquired-cap.csv"},
        {"NoExtension", 5, "NoExtension-acquired-noncombat.csv"},
        {".hidden", 0, ".hidden-ru.csv"},
        {"", 0, "ru.csv"},
        {"", -1, "ru.csv"},  // the empty table of start-up
        {"Game_End_Stats.txt", -1, "Game_End_Stats-ru.csv"},
    };
    for (const CsvNameCase& c : cases) {
        EXPECT_EQ(SuggestedCsvName(c.currentFile, c.view), c.name)
            << c.currentFile << " " << c.view;
    }
}

TEST(DroppedFile, TheFirstLocalFileOfTheDrag) {
    QMimeData none;
    EXPECT_EQ(DroppedFile(&none), std::nullopt);
    // A null pointer is a permitted argument and means no file.
    EXPECT_EQ(DroppedFile(nullptr), std::nullopt);

    QMimeData text;
    text.setText(QStringLiteral("/home/kit/Game_End_Stats.txt"));
    // Text that reads like a path is not taken for a file; only the drag's list of URLs counts.
    EXPECT_EQ(DroppedFile(&text), std::nullopt);

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/Game_End_Stats.txt"))});
    EXPECT_EQ(DroppedFile(&web), std::nullopt);

    // The name as the platform writes it.
#ifdef _WIN32
    const QString folder = QStringLiteral("C:/Users/kit/hw/");
    // The letter is U+00E9 in the dragged name and is expected back as its two UTF-8 bytes.
    const std::string expected = "C:\\Users\\kit\\hw\\R\xc3\xa9my_DIED_STATS.txt";
#else
    const QString folder = QStringLiteral("/home/kit/hw/");
    const std::string expected = "/home/kit/hw/R\xc3\xa9my_DIED_STATS.txt";
#endif
    QMimeData files;
    files.setUrls({QUrl(QStringLiteral("https://example.org/a.txt")),
                   QUrl::fromLocalFile(folder + QStringLiteral("R\u00e9my_DIED_STATS.txt")),
                   QUrl::fromLocalFile(folder + QStringLiteral("Game_End_Stats.txt"))});
    // Of the three entries the web address is skipped, and the first of the two local files wins.
    EXPECT_EQ(DroppedFile(&files), expected);
}

}  // namespace
}  // namespace tolvan::window
