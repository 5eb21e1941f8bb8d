/*
 * Words an import's running counts; exactly one file takes the singular, zero does not.
 */
#include "app/import_text.h"

namespace tolvan::app {

std::string ImportProgressText(std::int64_t seen, std::int64_t added) {
    return "seen " + std::to_string(seen) + (seen == 1 ? " file" : " files") + ", added " +
           std::to_string(added);
}

}  // namespace tolvan::app
