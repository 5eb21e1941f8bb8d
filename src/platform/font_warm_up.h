#pragma once

#include <thread>

namespace tolvan::platform {

// Reads the system's font configuration on a thread of its own while the application starts,
// where the toolkit would read it on the window's thread at the first text it measures. Made
// before the application, waited for before the first font is used; the two never read it at
// once. A system whose toolkit keeps no such configuration starts no thread.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is read; at once after the first call.
    void Wait();

  private:
    std::thread thread_;
};

}  // namespace tolvan::platform
