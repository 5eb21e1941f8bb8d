// Registers the QApplication that the window tests share; gtest_main runs the tests.
#include "support/qt_test_app.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new tolvan::window::testing::QtApplicationEnvironment);

}  // namespace
