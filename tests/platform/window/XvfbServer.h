#pragma once

#include <sys/types.h>

#include <string>

namespace platform::window::test {

// A private X server (Xvfb) for the window tests, started once per test process with
// LIBGL_ALWAYS_SOFTWARE=1 and DISPLAY pointing at it, so the tests never touch the user's
// desktop and fail, rather than skip, where no server can start.
class XvfbServer {
public:
    // Starts the server and sets DISPLAY; false with the reason in `error`.
    bool Start(std::string& error);
    void Stop();
    ~XvfbServer() { Stop(); }

    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace platform::window::test
