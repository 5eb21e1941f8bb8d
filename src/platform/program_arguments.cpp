/*
 * Settles the argument words first, then points a null-ended array into them.
 */
#include "platform/program_arguments.h"

#include "platform/program_arguments_system.h"

namespace tolvan::platform {

ProgramArguments::ProgramArguments(int argc, char** argv) : words_(SystemArguments()) {
    if (words_.empty()) words_.assign(argv, argv + argc);
    // No word may be added after this: growth could move the characters.
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

}  // namespace tolvan::platform
