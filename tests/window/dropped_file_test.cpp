// The file a drag brings.

#include "window/dropped_file.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

namespace tolvan::window {
namespace {

// Hands DroppedFile a drag with no data, a null one, plain text, a web link and a mixed list,
// expecting nullopt until a local file is among the URLs.
TEST(DroppedFile, TheFirstLocalFileOfTheDrag) {
    QMimeData none;
    EXPECT_EQ(DroppedFile(&none), std::nullopt);
    EXPECT_EQ(DroppedFile(nullptr), std::nullopt);

    QMimeData text;
    // A path as plain text is no URL, so it does not count as a file.
    text.setText(QStringLiteral("/home/kit/Game_End_Stats.txt"));
    EXPECT_EQ(DroppedFile(&text), std::nullopt);

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/Game_End_Stats.txt"))});
    EXPECT_EQ(DroppedFile(&web), std::nullopt);

    // The name as the platform writes it.
#ifdef _WIN32
    const QString folder = QStringLiteral("C:/Users/kit/hw/");
    // The bytes c3 a9 are the UTF-8 form of the U+00E9 in the URL below; the slashes turn into
    // backslashes here.
    const std::string expected = "C:\\Users\\kit\\hw\\R\xc3\xa9my_DIED_STATS.txt";
#else
    const QString folder = QStringLiteral("/home/kit/hw/");
    const std::string expected = "/home/kit/hw/R\xc3\xa9my_DIED_STATS.txt";
#endif
    QMimeData files;
    // The web link in front must be skipped, and the second local file must not win over the
    // first.
    files.setUrls({QUrl(QStringLiteral("https://example.org/a.txt")),
                   QUrl::fromLocalFile(folder + QStringLiteral("R\u00e9my_DIED_STATS.txt")),
                   QUrl::fromLocalFile(folder + QStringLiteral("Game_End_Stats.txt"))});
    EXPECT_EQ(DroppedFile(&files), expected);
}

}  // namespace
}  // namespace tolvan::window
