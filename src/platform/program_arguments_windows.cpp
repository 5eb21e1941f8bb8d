#include "platform/program_arguments_system.h"

#include "platform/windows_api.h"
// shellapi.h needs windows.h before it.
#include <shellapi.h>

namespace tolvan::platform {

namespace {

// A lone surrogate, which no file name of the program can hold, becomes U+FFFD.
std::string ToUtf8(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

}  // namespace

// The arguments split the way the C runtime splits them.
std::vector<std::string> SystemArguments() {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return words;
    for (int i = 0; i < count; ++i) words.push_back(ToUtf8(wide[i]));
    ::LocalFree(wide);
    return words;
}

}  // namespace tolvan::platform
