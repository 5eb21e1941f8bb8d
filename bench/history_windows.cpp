// Start-up time of the history windows, and a way to look at them.
//
//   history_windows --make FILE GAMES    keeps GAMES made-up games in the history FILE
//   history_windows --make-stories FILE GAMES
//                                        keeps GAMES made-up whole games, each its end file
//                                        and the died files of its falls (story_generator.h)
//   history_windows --write DIR GAMES    writes them as statistics files below DIR instead,
//                                        one folder each, for `tolvan-stats --import DIR`
//   history_windows --games FILE         opens "Games" over FILE and ends at the first paint
//                                        of its list with rows in it
//   history_windows --players FILE       the same for "Players"
//   history_windows --story FILE ID [--grab DIR]
//                                        opens the story of the game of kept file ID and ends
//                                        at its first paint; with --grab saves story.png in
//                                        DIR once its chart is drawn, and ends
//   history_windows --show FILE [--filter NAME] [--chart NAME,NAME...] [--figure TEXT]
//                   [--grab DIR]         opens both windows, the name typed into the filter
//                                        and the named players chosen; with --grab saves
//                                        games.png and players.png in DIR and ends
//
// The two timing modes write to standard error how long the window took from the call that
// makes it to that paint. Time whole runs beside the bare window, under a virtual display:
//   xvfb-run -a hyperfine -w 3 'build/x/bench/startup_viewer --bare'
//       'build/x/bench/history_windows --games H100k' 'build/x/bench/history_windows --players
//       H10k'

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game_generator.h"
#include "history/history.h"
#include "platform/font_warm_up.h"
#include "platform/local_file_system.h"
#include "platform/qt_toolkit.h"
#include "story_generator.h"
#include "window/run_window.h"
#include "window_history/asker.h"
#include "window_history/games_window.h"
#include "window_history/history_connection.h"
#include "window_history/players_window.h"
#include "window_history/story_window.h"

namespace {

namespace fs = std::filesystem;
using tolvan::window::GamesWindow;
using tolvan::window::HistoryConnection;
using tolvan::window::PlayersWindow;

QTemporaryDir* g_settings = nullptr;  // removed before the process ends

// Ends without tearing the windows down, so a run lasts from launch to the paint it times.
[[noreturn]] void End(int status) {
    std::fflush(stdout);
    if (g_settings != nullptr) g_settings->remove();
    std::_Exit(status);
}

int Usage() {
    std::fputs(
        "usage: history_windows --make FILE GAMES | --make-stories FILE GAMES |\n"
        "       --write DIR GAMES | --games FILE |\n"
        "       --players FILE | --story FILE ID [--grab DIR] | --show FILE [--filter NAME] "
        "[--chart NAME,NAME...]\n"
        "       [--figure TEXT] [--grab DIR]\n",
        stderr);
    return 2;
}

int Make(const std::string& path, int games, bool stories) {
    const tolvan::platform::LocalFileSystem files;
    auto opened = tolvan::history::History::Open(path, files);
    if (!opened.ok) {
        std::fprintf(stderr, "history_windows: %s\n", opened.error.c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<tolvan::history::FileToStore> batch;
    for (int i = 0; i < games; ++i) {
        if (stories) {
            for (tolvan::history::FileToStore& file : tolvan::bench::MakeStory(i)) {
                batch.push_back(std::move(file));
            }
        } else {
            batch.push_back(tolvan::bench::MakeGame(i));
        }
        if (batch.size() >= 512 || i + 1 == games) {
            const tolvan::history::BatchOutcome kept = opened.value->StoreBatch(batch);
            if (!kept.error.empty()) {
                std::fprintf(stderr, "history_windows: %s\n", kept.error.c_str());
                return 1;
            }
            batch.clear();
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("kept %d games in %s in %lld ms\n", games, path.c_str(),
                static_cast<long long>(took.count()));
    return 0;
}

int Write(const std::string& dir, int games) {
    for (int i = 0; i < games; ++i) {
        const tolvan::history::FileToStore game = tolvan::bench::MakeGame(i);
        const fs::path folder = fs::path(dir) / std::to_string(i);
        fs::create_directories(folder);
        const fs::path file = folder / game.name;
        std::ofstream(file, std::ios::binary) << game.bytes;
        const std::chrono::sys_seconds when{std::chrono::seconds(game.modified)};
        fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
    }
    std::printf("wrote %d games below %s\n", games, dir.c_str());
    return 0;
}

// Ends the process at the first paint of `target` once `ready` holds, and says how long it
// was since `clock` started.
class FirstPaint final : public QObject {
  public:
    FirstPaint(QWidget* target, const char* what, const QElapsedTimer& clock,
               std::function<bool()> ready)
        : what_(what), clock_(clock), ready_(std::move(ready)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && ready_()) {
            done_ = true;
            const double ms = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            QTimer::singleShot(0, [this, ms] {
                std::fprintf(stderr, "%s: first paint %.1f ms after the call\n", what_, ms);
                End(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const char* what_;
    const QElapsedTimer& clock_;
    std::function<bool()> ready_;
    bool done_ = false;
};

template <typename Window>
int TimeWindow(const std::string& path, const char* what, const char* list) {
    const tolvan::platform::LocalFileSystem files;
    tolvan::window::DialogAsker asker;
    QElapsedTimer clock;
    clock.start();
    HistoryConnection history(path, files);
    Window window(history, asker);
    auto* view = window.template findChild<QAbstractItemView*>(QString::fromLatin1(list));
    if (view == nullptr) return 1;
    const FirstPaint paint(view->viewport(), what, clock,
                           [view] { return view->model()->rowCount() > 0; });
    QTimer::singleShot(10000, [what] {
        std::fprintf(stderr, "history_windows: %s showed no rows within 10 s\n", what);
        End(1);
    });
    window.show();
    return QApplication::exec();
}

int TimeStory(const std::string& path, std::int64_t id, const QString& grab) {
    const tolvan::platform::LocalFileSystem files;
    tolvan::window::DialogAsker asker;
    QElapsedTimer clock;
    clock.start();
    HistoryConnection history(path, files);
    tolvan::window::StoryWindow window(history, asker);
    window.ShowGame(id);
    auto* timeline = window.findChild<QAbstractItemView*>(QStringLiteral("timeline"));
    if (timeline == nullptr) return 1;
    if (!grab.isEmpty()) {
        window.show();
        QTimer::singleShot(1500, [&] {
            const bool saved =
                window.grab().save(QDir(grab).filePath(QStringLiteral("story.png")), "PNG", 0);
            End(saved ? 0 : 1);
        });
        return QApplication::exec();
    }
    const FirstPaint paint(timeline->viewport(), "Story", clock,
                           [timeline] { return timeline->model()->rowCount() > 0; });
    QTimer::singleShot(10000, [] {
        std::fprintf(stderr, "history_windows: Story showed no rows within 10 s\n");
        End(1);
    });
    window.show();
    return QApplication::exec();
}

struct ShowOptions {
    QString filter;
    QStringList chart;
    QString figure;
    QString grab;
};

int Show(const std::string& path, const ShowOptions& options) {
    const tolvan::platform::LocalFileSystem files;
    tolvan::window::DialogAsker asker;
    HistoryConnection history(path, files);
    GamesWindow games(history, asker);
    PlayersWindow players(history, asker);
    QObject::connect(&games, &GamesWindow::gameChosen, [](qint64 id) {
        std::printf("game chosen: %lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    });
    games.show();
    players.show();
    if (!options.filter.isEmpty()) {
        auto* filter = games.findChild<QLineEdit*>(QStringLiteral("filter"));
        filter->setFocus();
        filter->setText(options.filter);
    }
    if (!options.figure.isEmpty()) {
        auto* figure = players.findChild<QComboBox*>(QStringLiteral("figure"));
        figure->setCurrentIndex(figure->findText(options.figure));
    }
    if (!options.chart.isEmpty()) {
        auto* view = players.findChild<QTableView*>(QStringLiteral("players"));
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (options.chart.contains(index.data().toString())) {
                view->selectionModel()->select(
                    index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }
    if (!options.grab.isEmpty()) {
        // Long enough for the typed name to filter and the chart to be drawn.
        QTimer::singleShot(1500, [&] {
            // The first game with died files unfolded, to show them beneath it.
            auto* list = games.findChild<QTreeView*>(QStringLiteral("games"));
            for (int row = 0; list != nullptr && row < list->model()->rowCount(); ++row) {
                const QModelIndex game = list->model()->index(row, 0);
                if (list->model()->rowCount(game) == 0) continue;
                list->expand(game);
                list->setCurrentIndex(list->model()->index(0, 0, game));
                break;
            }
            // Compressed the most, so the pictures stay small.
            const auto save = [&](QWidget& window, const char* name) {
                return window.grab().save(QDir(options.grab).filePath(QString::fromLatin1(name)),
                                          "PNG", 0);
            };
            const bool saved = save(games, "games.png") && save(players, "players.png");
            End(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    const std::string target = argv[2];
    if (mode == "--make" || mode == "--make-stories" || mode == "--write") {
        const int games = argc > 3 ? std::atoi(argv[3]) : 0;
        if (games <= 0) return Usage();
        if (mode == "--write") return Write(target, games);
        return Make(target, games, mode == "--make-stories");
    }
    ShowOptions options;
    const bool story = mode == "--story";
    std::int64_t storyId = 0;
    if (story) {
        if (argc < 4) return Usage();
        storyId = std::atoll(argv[3]);
    }
    for (int i = story ? 4 : 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == "--filter") {
            options.filter = value;
        } else if (option == "--chart") {
            options.chart = value.split(QLatin1Char(','));
        } else if (option == "--figure") {
            options.figure = value;
        } else if (option == "--grab") {
            options.grab = value;
        } else {
            return Usage();
        }
    }

    // The application as the program sets it up: its style, and its fonts read meanwhile.
    tolvan::platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvan Viewer"));
    // The windows keep their places in a settings store of this run's own.
    QTemporaryDir settings;
    g_settings = &settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("history_windows"));
    tolvan::window::SetUpApplication(fonts);
    if (mode == "--games") return TimeWindow<GamesWindow>(target, "Games", "games");
    if (mode == "--players") return TimeWindow<PlayersWindow>(target, "Players", "players");
    if (mode == "--show") return Show(target, options);
    if (story) return TimeStory(target, storyId, options.grab);
    return Usage();
}
