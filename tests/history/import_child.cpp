// One import in a process of its own, for the tests that kill an import at any moment or run
// two at once:
//   import_child HISTORY BATCH_FILES PATH...
// Exit status 0 when the import reported nothing, 1 when it did, 3 when the history could not
// be opened, 2 for bad arguments.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "history/history.h"
#include "history/import.h"
#include "platform/local_file_system.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace tolvan;
    platform::ProgramArguments arguments(argc, argv);
    if (arguments.Count() < 4) return 2;
    char** const values = arguments.Values();
    const platform::LocalFileSystem files;
    history::Answer<std::unique_ptr<history::History>> opened =
        history::History::Open(values[1], files);
    if (!opened.ok) return 3;
    history::ImportBatching batching;
    batching.files = static_cast<std::size_t>(std::stoul(values[2]));
    const std::vector<std::string> paths(values + 3, values + arguments.Count());
    const history::ImportOutcome outcome = Import(*opened.value, files, paths, {}, batching);
    return outcome.error.empty() && outcome.unreadable.empty() ? 0 : 1;
}
