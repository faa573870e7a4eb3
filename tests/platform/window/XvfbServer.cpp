#include "tests/platform/window/XvfbServer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::window::test {

bool XvfbServer::Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    _pid = fork();
    if (_pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: the server picks a free display and writes its number, so parallel
        // test processes never race for one.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (_pid < 0) {
        close(fds[0]);
        error = "could not start Xvfb";
        return false;
    }
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    while (poll(&waiting, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start (is the xvfb package installed?)";
        Stop();
        return false;
    }
    _display = ":" + number;
    setenv("DISPLAY", _display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // No sound device in the tests: sources stay silent and timed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

void XvfbServer::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
}

namespace {

// The leak checker cannot name what a library it saw unloaded allocated, so the GL driver's
// libraries stay loaded (RTLD_NODELETE) and their few allocations that live to the end of the
// process, and the bus library's that SDL keeps, are told apart by library name.
void KeepDriversLoaded() {
    for (const char* library : {"libGLX_mesa.so.0", "libglapi.so.0", "libdbus-1.so.3"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    // The software driver itself, where Debian's Mesa keeps it.
    for (const char* folder :
         {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"})
        if (dlopen((std::string(folder) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE)) break;
}

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        KeepDriversLoaded();
        std::string error;
        ASSERT_TRUE(_server.Start(error)) << error;
    }
    void TearDown() override { _server.Stop(); }

private:
    XvfbServer _server;
};

// Every test of this executable draws into a window.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace
}  // namespace platform::window::test

// Allocations of the system's GL, X and bus libraries that live until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libglapi.so\nleak:libLLVM\n"
           "leak:libdbus-1.so\nleak:libX11.so\n";
}
