#pragma once

// One QApplication for a whole test program, made before the first test and gone after the
// last; the tests run on the offscreen platform that tolvan_add_test sets, or that is set here
// when the environment has none (Wine hands a program no QT_ variable of the system's).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QSettings>
#include <memory>

namespace tolvan::window::testing {

class QtApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tolvan_window_tests";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#ifdef _WIN32
        // The offscreen platform of Windows reads its fonts from a folder: the system's.
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
            qputenv("QT_QPA_FONTDIR",
                    QDir(qEnvironmentVariable("WINDIR")).filePath("Fonts").toUtf8());
        }
#endif
        app_ = std::make_unique<QApplication>(argc, argv);
#ifdef _WIN32
        // There its default font is a bitmap font of one size; a Windows program writes in a
        // scalable one, Tahoma on every Windows.
        QApplication::setFont(QFont(QStringLiteral("Tahoma"), 9));
        // Windows keeps the native settings store in the registry, one for every test program
        // running at once, which no path moves; each test's store is a file of its own there.
        QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
        // Native dialogs and styles of another platform would change what the tests see.
        ASSERT_EQ(QApplication::platformName().toStdString(), "offscreen");
    }
    void TearDown() override {
        app_.reset();
    }

  private:
    std::unique_ptr<QApplication> app_;
};

}  // namespace tolvan::window::testing
