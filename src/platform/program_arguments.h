#pragma once

// The program's arguments as UTF-8, like every other text inside the program.

#include <string>
#include <vector>

namespace tolvan::platform {

// Windows hands main() its arguments in the ANSI code page, which holds few of the world's
// letters (a file name in Cyrillic comes as question marks), so there they are read again from
// the system's UTF-16 command line. Elsewhere they are main()'s own.
class ProgramArguments {
  public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    // As main() takes them: the program's name first, then each argument; Values()[Count()]
    // is null. Valid as long as this object lives.
    [[nodiscard]] int Count() const { return static_cast<int>(words_.size()); }
    [[nodiscard]] char** Values() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

}  // namespace tolvan::platform
