#pragma once

// A working folder of its own for each window test: a temporary folder as the working
// directory (where the settings file goes), a game folder inside it, a home folder inside it
// so the first-run folder never points at a real game on the test machine, and a settings
// store for the window's preferences inside it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QExposeEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/local_file_system.h"
#include "support/scripted_toolkit.h"
#include "support/test_data.h"
#include "support/whole_file.h"
#include "window/form1.h"
#include "window/grid_view.h"

// Places and sizes as GoogleTest prints them in a failure.
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << " x " << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    PrintTo(r.topLeft(), os);
    *os << ' ';
    PrintTo(r.size(), os);
}

namespace tolvan::window::testing {

using test_support::InputCall;
using test_support::MessageCall;
using test_support::SaveCall;
using test_support::ScriptedToolkit;

// The separator of the platform's folder names, which the program puts after a folder at its
// start: `\` on Windows, `/` elsewhere.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

using test_support::ReadWhole;

inline std::string Fixture(const std::string& name) {
    return ReadWhole(test_support::TestDataFolder() + "/window/" + name);
}

// The message of a missing statistics file.
inline std::string Missing(const std::string& file) {
    return "File Not Found\r\n" + file + "\r\nClick Setup";
}

// Bytes in which the reader finds no player: none, binary bytes, one huge line and prose.
inline const std::vector<std::string>& NoStatisticsFiles() {
    using namespace std::string_literals;
    static const std::vector<std::string> files = {
        std::string(),
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s,
        std::string(3'000'000, 'x'),
        "Dear diary,\nno game today.\n",
    };
    return files;
}

struct CellCase {
    int row;
    int col;
    const char* text;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldCwd_ = QDir::currentPath();
        oldHome_ = qgetenv("HOME");
        root_ = QDir::toNativeSeparators(dir_.path()).toStdString() + kSeparator;
        game_ = SubFolder("game");
        std::filesystem::create_directories(game_);
        std::filesystem::create_directories(root_ + "home");
        qputenv("HOME", QByteArray::fromStdString(root_ + "home"));
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        // The window's preferences go to a settings store of the test's own.
        QCoreApplication::setOrganizationName(QStringLiteral("Tolvan Viewer tests"));
        QCoreApplication::setApplicationName(QStringLiteral("window"));
        QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope,
                           QString::fromStdString(root_ + "preferences"));
    }

    void TearDown() override {
        form_.reset();
        QDir::setCurrent(oldCwd_);
        qputenv("HOME", oldHome_);
        // Qt cannot remove a file whose name is not UTF-8, which some tests make.
        std::error_code ec;
        std::filesystem::remove_all(dir_.path().toStdString(), ec);
    }

    // Writes a file at once, in place.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Writes a file the way editors and the game often do: a new file renamed over the old.
    // Windows renames nothing over a file that is open, so there the writer waits while the
    // window reads the old one, as a writer there must.
    static void Replace(const std::string& path, const std::string& bytes) {
        Write(path + ".new", bytes);
#ifdef _WIN32
        std::error_code ec;
        for (int waited = 0; waited < 2000; waited += 10) {
            std::filesystem::rename(path + ".new", path, ec);
            if (!ec) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::filesystem::filesystem_error("cannot rename", path + ".new", path, ec);
#else
        std::filesystem::rename(path + ".new", path);
#endif
    }

    // A settings file whose folder is the game folder, with the two first-run maps.
    void WriteSettingsForGame() {
        Write(root_ + "TolvanV.ini",
              "PATH: " + game_ + "\r\nMAP: Scattered: 1575\r\nMAP: Talas: 1660\r\n");
    }

    // Creates the window and shows it; returns once the first re-read has run. `beforeShow`
    // runs between the two, as the start of the program does with a file it was given.
    Form1& Start(const std::function<void(Form1&)>& beforeShow = {}) {
        form_ = std::make_unique<Form1>(toolkit_, *windowFiles_, options_);
        Made(*form_);
        if (beforeShow) beforeShow(*form_);
        int reReads = 0;
        const QMetaObject::Connection counting =
            QObject::connect(form_.get(), &Form1::reReadFinished, [&reReads] { ++reReads; });
        form_->show();
        WaitUntilQuiet();
        EXPECT_GT(reReads, 0);
        QObject::disconnect(counting);
        return *form_;
    }

    // A window was made by Start(), and is not shown yet.
    virtual void Made(Form1&) {}

    // Waits until the window is on screen and active and the re-reads that this asked for
    // have run, so that nothing of the window's own is left to happen.
    void WaitUntilQuiet() const {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->ReReadPending(); }));
    }

    // Counts the re-reads the window ran by itself.
    void CountReReads() {
        QObject::connect(form_.get(), &Form1::reReadFinished, [this] { ++reReads_; });
    }

    // Runs one of the window events that re-read the file and waits for that re-read.
    void RunWindowEvent(const std::string& name) {
        const int before = reReads_;
        Form1& form = *form_;
        if (name == "hidden and shown") {
            form.hide();
            form.show();
        } else if (name == "minimised and restored") {
            form.showMinimized();
            form.showNormal();
        } else if (name == "activated") {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&form, &activate);
        } else if (name == "uncovered") {
            QExposeEvent expose{QRegion(0, 0, form.width(), form.height())};
            QCoreApplication::sendEvent(form.windowHandle(), &expose);
        } else {
            FAIL() << "no window event " << name;
        }
        WaitUntilQuiet();
        EXPECT_GT(reReads_, before) << name << " re-read nothing";
    }

    // Drags the URLs onto the window and drops them; true when the window took the drag.
    bool Drop(const QList<QUrl>& urls, const QString& text = {}) {
        QMimeData mime;
        if (!urls.isEmpty()) mime.setUrls(urls);
        if (!text.isEmpty()) mime.setText(text);
        const QPoint place(40, 200);
        QDragEnterEvent enter(place, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &enter);
        const bool taken = enter.isAccepted();
        QDropEvent drop(QPointF(place), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &drop);
        // A dropped file is opened once the drop has ended.
        if (taken) {
            const std::string name = urls.front().fileName().toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return form_->GetCurrentFile() == name; })) << name;
        }
        return taken;
    }

    // Drops one file onto the window, which opens it.
    bool DropFile(const std::string& file) {
        return Drop({QUrl::fromLocalFile(QString::fromStdString(file))});
    }

    // The usual start: the game folder holds the two-player statistics file and the settings
    // file points there.
    Form1& StartOnGame() {
        WriteSettingsForGame();
        Write(game_ + "Game_End_Stats.txt", Fixture("two_players.txt"));
        return Start();
    }

    // Cell (row, col) of the table as the view gets it: the corner, the header row and the
    // name column from the header data, the rest from the items.
    [[nodiscard]] std::string Cell(int row, int col) const {
        const GridModel& model = Grid()->Model();
        QString text;
        if (row == 0 && col == 0) {
            text = model.CellText(0, 0);
        } else if (row == 0) {
            text = model.headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        } else if (col == 0) {
            text = model.headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString();
        } else {
            text = model.data(model.index(row - 1, col - 1), Qt::DisplayRole).toString();
        }
        return text.toStdString();
    }

    void ExpectTable(std::initializer_list<CellCase> cells) const {
        for (const CellCase& c : cells) {
            EXPECT_EQ(Cell(c.row, c.col), c.text) << "cell " << c.row << "," << c.col;
        }
    }

    [[nodiscard]] std::string Caption() const {
        return form_->windowTitle().toStdString();
    }

    // The window's controls, found by their object names as the description names them, in
    // the client area under the menu bar.
    template <typename Control>
    [[nodiscard]] Control* Find(const QString& name) const {
        auto* control = form_->ClientArea()->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
        if (control == nullptr) throw std::runtime_error("no control " + name.toStdString());
        return control;
    }
    [[nodiscard]] QPushButton* ViewButton(int index) const {
        return Find<QPushButton>(QStringLiteral("Command1_%1").arg(index));
    }
    [[nodiscard]] std::vector<QWidget*> ViewButtons() const {
        std::vector<QWidget*> buttons;
        for (int i = 0; i < tables::kViewCount; ++i) buttons.push_back(ViewButton(i));
        return buttons;
    }
    [[nodiscard]] QLabel* Label(int index) const {
        return Find<QLabel>(QStringLiteral("Label1_%1").arg(index));
    }
    // CmdSetup, CmdRefresh or CmdFile.
    [[nodiscard]] QPushButton* Button(const char* name) const {
        return Find<QPushButton>(QString::fromLatin1(name));
    }
    [[nodiscard]] QComboBox* Combo() const {
        return Find<QComboBox>(QStringLiteral("Combo1"));
    }
    [[nodiscard]] QListWidget* List() const {
        return Find<QListWidget>(QStringLiteral("List1"));
    }
    [[nodiscard]] GridView* Grid() const {
        return Find<GridView>(QStringLiteral("Grid1"));
    }

    QTemporaryDir dir_;
    QString oldCwd_;
    QByteArray oldHome_;
    // A folder `name` of the working directory, as the platform writes it, separator last.
    [[nodiscard]] std::string SubFolder(const std::string& name) const {
        return root_ + name + kSeparator;
    }

    // The folder a first run points at: the game's own on Windows (which the tests' Wine
    // prefix has not), elsewhere the same inside the default Wine prefix of the test's home.
    [[nodiscard]] std::string FirstRunFolder() const {
#ifdef _WIN32
        return "C:\\Sierra\\HomeWorld\\";
#else
        return root_ + "home/.wine/drive_c/Sierra/HomeWorld/";
#endif
    }

    std::string root_;  // the working directory, ending with kSeparator
    std::string game_;  // the game folder, ending with kSeparator
    ScriptedToolkit toolkit_;
    platform::LocalFileSystem files_;
    // The files the windows that Start() makes use; the machine's own unless a test watches.
    const platform::AllFiles* windowFiles_ = &files_;
    // What the windows are started with: no history of games unless a test names one.
    WindowOptions options_;
    std::unique_ptr<Form1> form_;
    // The window events that re-read the file by themselves.
    const std::vector<std::string> events_{"hidden and shown", "minimised and restored",
                                           "activated", "uncovered"};
    int reReads_ = 0;
};

}  // namespace tolvan::window::testing
