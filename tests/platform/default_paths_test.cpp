#include "platform/default_paths.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace tolvan::platform {
namespace {

TEST(XdgHistoryFile, FollowsTheXdgDataFolderWhenItIsAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* file;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tolvan-viewer/history.sqlite"},
        {"/data/", "/home/ann", "/data/tolvan-viewer/history.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"relative/data", "/home/ann/", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"~/data", "/home/ann", "/home/ann/.local/share/tolvan-viewer/history.sqlite"},
        {"", "/", "/.local/share/tolvan-viewer/history.sqlite"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XdgHistoryFile(c.xdg, c.home), c.file) << c.xdg << " " << c.home;
    }
}

// Sets an environment variable for one scope, and puts back what was there.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Variable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultHistoryFile, ComesFromTheEnvironmentOrTheAccount) {
    {
        Variable xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultHistoryFile(), "/srv/data/tolvan-viewer/history.sqlite");
    }
    {
        Variable xdg("XDG_DATA_HOME", nullptr);
        Variable home("HOME", "/home/bo");
        EXPECT_EQ(DefaultHistoryFile(), "/home/bo/.local/share/tolvan-viewer/history.sqlite");
    }
    {
        Variable xdg("XDG_DATA_HOME", "");
        Variable home("HOME", nullptr);
        const passwd* entry = ::getpwuid(::getuid());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(DefaultHistoryFile(), XdgHistoryFile("", entry->pw_dir));
    }
}

}  // namespace
}  // namespace tolvan::platform
