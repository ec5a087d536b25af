// The real game under the test's display: it opens its window, and closing
// the window the way a window manager does ends it with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support_code/temp_save_folder.h"
#include "support_code/test_paths.h"

// After gtest: Xlib's macros would break its templates.
#include <X11/Xlib.h>

extern char** environ;

namespace {

// The id of the window titled exactly "Runeglade" that process `pid` opened,
// or 0. Other tests running beside this one open windows of that title too.
Window findGameWindow(pid_t pid) {
    std::string command =
        "xdotool search --all --pid " + std::to_string(pid) + " --name '^Runeglade$' 2>/dev/null";
    FILE* search = popen(command.c_str(), "r");
    if (!search) return 0;
    unsigned long id = 0;
    if (std::fscanf(search, "%lu", &id) != 1) id = 0;
    pclose(search);
    return id;
}

// Asks the window to close, as a window manager's close button does.
void requestClose(Window window) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace

TEST(Runeglade, OpensItsWindowAndEndsCleanlyWhenClosed) {
    TempSaveFolder saveFolder;
    std::string outputPath = (saveFolder.root() / "stdout.txt").string();
    std::string program = runtimePath("runeglade");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Generous: software rendering on a busy machine starts slowly.
    Window window = 0;
    for (int attempt = 0; attempt < 600 && !window; attempt++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = findGameWindow(pid);
    }
    if (!window) kill(pid, SIGKILL);
    ASSERT_NE(window, 0u) << "no window titled Runeglade appeared";

    // Let it reach the main loop and run past the logo into the menu screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    requestClose(window);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::stringstream output;
    output << std::ifstream(outputPath).rdbuf();
    EXPECT_EQ(output.str().rfind("OpenGL version: ", 0), 0u) << output.str();
}
