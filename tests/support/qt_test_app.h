#pragma once

// One QApplication for a whole test program, made before the first test and gone after the
// last; the tests run on the offscreen platform that tolvan_add_test sets.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace tolvan::window::testing {

class QtApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tolvan_window_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

}  // namespace tolvan::window::testing
