#pragma once

// An environment variable set for one scope, the same on every platform.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvan::test_support {

// Sets an environment variable (a UTF-8 value, or none) for one scope, and puts back what was
// there.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name), old_(Get(name)) { Set(value); }
    ~Variable() { Set(old_ ? old_->c_str() : nullptr); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
#ifdef _WIN32
    // Texts inside the program are UTF-8; Windows keeps the environment as UTF-16.
    static std::filesystem::path ToPath(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    static std::optional<std::string> Get(const char* name) {
        const wchar_t* value = _wgetenv(ToPath(name).c_str());
        if (value == nullptr) return std::nullopt;
        const std::u8string utf8 = std::filesystem::path(value).u8string();
        return std::string(utf8.begin(), utf8.end());
    }
    // An empty value removes the variable there.
    void Set(const char* value) const {
        _wputenv_s(ToPath(name_).c_str(), value != nullptr ? ToPath(value).c_str() : L"");
    }
#else
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    void Set(const char* value) const {
        if (value != nullptr) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }
#endif

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace tolvan::test_support
