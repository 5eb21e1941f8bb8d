#include "platform/default_paths.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "support/scoped_variable.h"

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

using test_support::ScopedVariable;

#ifdef _WIN32
TEST(DefaultHistoryFile, IsInTheLocalApplicationDataFolder) {
    struct Case {
        const char* localAppData;  // none: unset
        const char* userProfile;
        const char* file;
    };
    const Case cases[] = {
        {"C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann",
         "C:\\Users\\ann\\AppData\\Local\\Tolvan Viewer\\history.sqlite"},
        // A name beyond ASCII and beyond the ANSI code page comes through whole.
        {"D:\\\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\\Local", nullptr,
         "D:\\\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\\Local\\Tolvan "
         "Viewer\\history.sqlite"},
        // Without the folder, the profile's own.
        {nullptr, "C:\\Users\\\xc5\x81ukasz",
         "C:\\Users\\\xc5\x81ukasz\\AppData\\Local\\Tolvan Viewer\\history.sqlite"},
    };
    for (const Case& c : cases) {
        ScopedVariable local("LOCALAPPDATA", c.localAppData);
        ScopedVariable profile("USERPROFILE", c.userProfile);
        EXPECT_EQ(DefaultHistoryFile(), c.file) << (c.localAppData ? c.localAppData : "(unset)");
    }
}
#else
TEST(DefaultHistoryFile, ComesFromTheEnvironmentOrTheAccount) {
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultHistoryFile(), "/srv/data/tolvan-viewer/history.sqlite");
    }
    {
        ScopedVariable xdg("XDG_DATA_HOME", nullptr);
        ScopedVariable home("HOME", "/home/bo");
        EXPECT_EQ(DefaultHistoryFile(), "/home/bo/.local/share/tolvan-viewer/history.sqlite");
    }
    {
        ScopedVariable xdg("XDG_DATA_HOME", "");
        ScopedVariable home("HOME", nullptr);
        const passwd* entry = ::getpwuid(::getuid());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(DefaultHistoryFile(), XdgHistoryFile("", entry->pw_dir));
    }
}
#endif

}  // namespace
}  // namespace tolvan::platform
