#pragma once

// The Windows API as every part of the program that calls it wants it: without the rarely used
// headers that <windows.h> would pull in, and without its min and max macros, which would break
// std::min and std::max. For Windows builds only; each includes it under _WIN32.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
