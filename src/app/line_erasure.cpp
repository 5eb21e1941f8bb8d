/*
 * Builds the text that blanks a shown line, cursor back at its start.
 */
#include "app/line_erasure.h"

namespace tolvan::app {

std::string LineErasure(bool terminalSequences, std::size_t shown) {
    if (terminalSequences) return "\r\x1b[K";
    return "\r" + std::string(shown, ' ') + "\r";
}

}  // namespace tolvan::app
