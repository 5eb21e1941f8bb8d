#pragma once

// The standard output and error of a command-line mode, the same on every platform.

namespace tolvan::platform {

// Readies stdout and stderr before a mode writes to them. On Windows, rows and messages end in
// LF alone there as elsewhere; and a program built as a window program (tolvan-viewer.exe),
// which Windows starts without a console, writes into the console of the prompt it was started
// from: each stream that is not redirected is reopened on that console. Without a console
// anywhere, what is not redirected goes nowhere. Elsewhere it does nothing.
void PrepareStandardStreams();

}  // namespace tolvan::platform
