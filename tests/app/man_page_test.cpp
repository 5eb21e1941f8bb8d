// The manual pages are help2man's reading of a program's --help through
// data/man/help-for-man.sh. Here a stand-in program with the layout of the project's --help,
// and lines that no --help has yet, shows what lands where in the page: every usage form in
// the synopsis and with its description, the views one a line, and the exit statuses as a
// section of their own.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace tolvan {
namespace {

const std::string kHelp2man = TOLVAN_HELP2MAN;
const std::string kHelpForMan = TOLVAN_HELP_FOR_MAN;

// The stand-in: "--import --again" is a form the program may come to have, and the "--csv"
// line's description is one space from its form, as a long form's is.
constexpr const char* kProgram = R"(#!/bin/sh
if [ "$1" = --version ]; then echo "Tolvan Viewer 9.8.7"; exit 0; fi
cat <<'END'
Usage:
  fake-prog                                       open the window
  fake-prog FILE                                  open the window on FILE
  fake-prog --import PATH...                      keep statistics files
  fake-prog --import --again PATH...              keep them once more
  fake-prog --csv VIEW --game ID [--map NAME] the same for a kept file
  fake-prog --help | --version
--history FILE goes with any of them.

VIEW is a view code 0 to 3 or its name:
   0 ru                   1 damage
   2 acquired-cap         3 killed-cap

Exit status: 0 success, 1 a file missing, 2 bad usage, an unknown map.

A paragraph after the exit statuses.
END
)";

struct PagePart {
    const char* where;
    const char* roff;
};

TEST(ManPage, EveryLineOfTheHelpLandsInItsPlace) {
    const test_support::ProgramFolder folder("tolvan_man_page");
    const std::string program = (folder.Root() / "fake-prog").string();
    test_support::WriteWhole(program, kProgram);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const std::string include = (folder.Root() / "fake.h2m").string();
    test_support::WriteWhole(include, "[NAME]\nfake-prog \\- a stand-in\n");
    const std::string page = (folder.Root() / "fake-prog.1").string();

    const test_support::ProgramRun run =
        folder.Run(kHelp2man, {"--no-info", "--include=" + include, "--output=" + page,
                               "'" + kHelpForMan + "' '" + program + "'"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string roff = test_support::ReadWhole(page);

    const std::vector<PagePart> parts = {
        {"the page's name and the version",
         ".TH FAKE-PROG \"1\" \"%\" \"Tolvan Viewer 9.8.7\" \"User Commands\"\n"},
        {"the synopsis: the bare form with the file as one",
         ".SH SYNOPSIS\n.B fake-prog\n[\\fI\\,FILE\\/\\fR]\n.br\n"},
        {"the synopsis: a form no --help has yet",
         ".B fake-prog\n\\fI\\,--import --again PATH\\/\\fR...\n"},
        {"the synopsis: a form without a description",
         ".B fake-prog\n\\fI\\,--help | --version\\/\\fR\n.SH DESCRIPTION\n"},
        {"the new form with its description",
         ".TP\nfake\\-prog \\fB\\-\\-import\\fR \\fB\\-\\-again\\fR PATH...\nkeep them once "
         "more\n"},
        {"a description one space from its form",
         ".TP\nfake\\-prog \\fB\\-\\-csv\\fR VIEW \\fB\\-\\-game\\fR ID [\\-\\-map NAME]\n"
         "the same for a kept file\n.PP\n"},
        {"the views, one a line in the order of their codes",
         ".TP\n0\nru\n.TP\n1\ndamage\n.TP\n2\nacquired\\-cap\n.TP\n3\nkilled\\-cap\n"},
        {"a paragraph after the exit statuses, still in the description",
         ".PP\nA paragraph after the exit statuses.\n.SH \"EXIT STATUS\"\n"},
        {"the exit statuses, one an item",
         ".SH \"EXIT STATUS\"\n.TP\n0\nsuccess\n.TP\n1\na file missing\n.TP\n2\n"
         "bad usage, an unknown map.\n"},
    };
    for (const PagePart& part : parts) {
        std::string wanted = part.roff;
        // The month and year of the page are the day's.
        if (const auto at = wanted.find('%'); at != std::string::npos) {
            const auto open = roff.find("\" \"", roff.find(".TH ")) + 3;
            wanted.replace(at, 1, roff.substr(open, roff.find('"', open) - open));
        }
        EXPECT_NE(roff.find(wanted), std::string::npos) << part.where << ":\n" << wanted;
    }
    // A form without a description is in the synopsis alone.
    EXPECT_EQ(roff.find("\\-\\-version"), std::string::npos) << roff;
}

}  // namespace
}  // namespace tolvan
