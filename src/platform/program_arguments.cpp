#include "platform/program_arguments.h"

#ifdef _WIN32
#include "platform/windows_api.h"
// shellapi.h needs windows.h before it.
#include <shellapi.h>
#endif

namespace tolvan::platform {

namespace {

#ifdef _WIN32
// A lone surrogate, which no file name of the program can hold, becomes U+FFFD.
std::string ToUtf8(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

// The arguments split the way the C runtime splits them; empty when the system cannot.
std::vector<std::string> WideArguments() {
    std::vector<std::string> words;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return words;
    for (int i = 0; i < count; ++i) words.push_back(ToUtf8(wide[i]));
    ::LocalFree(wide);
    return words;
}
#endif

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    words_ = WideArguments();
#endif
    if (words_.empty()) words_.assign(argv, argv + argc);
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

}  // namespace tolvan::platform
