/*
 * Returns no words, so ProgramArguments falls back on main()'s own.
 */
#include "platform/program_arguments_system.h"

namespace tolvan::platform {

std::vector<std::string> SystemArguments() {
    return {};
}

}  // namespace tolvan::platform
