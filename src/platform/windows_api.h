#pragma once

// The Windows API as every part of the program that calls it wants it: without the rarely used
// headers that <windows.h> would pull in, without its min and max macros, which would break
// std::min and std::max, and without the macros that rename the program's own functions. For
// Windows builds only; each includes it under _WIN32.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Names of the program's own interfaces (FileSystem::MoveFile, Toolkit::MessageBox) that
// <windows.h> makes macros of: a file that sees both would name them ...A or ...W. The program
// calls the Windows API by its ...W names.
#undef MessageBox
#undef MoveFile
