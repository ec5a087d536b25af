/*
 * Starts the game as a child process with posix_spawn, sending its standard output to a file in
 * the temporary APPDATA folder, and drives it from outside. xdotool finds its window and sends
 * keys and pointer input, and Xlib reads the window's pixels and sends the close request.
 * waitForWindow sets window_, which key, pointer-move, screenshot and close calls all use, so it
 * comes first. pid_ is 0 once the process is reaped or failed to start; the destructor and
 * waitForExit check for that. Waiting for the screen to settle works by comparing one screenshot
 * with the next.
 */
#include "support_code/running_game.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support_code/test_paths.h"

// After everything else: Xlib's macros would break later headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The parent's environment, passed on to the child after the test's own variables.
extern char** environ;

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs a shell command quietly; its first line of output, if any.
std::string commandLine(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    char buffer[256] = {};
    // Only up to 255 characters of the first line are kept, with its newline.
    std::string line = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    pclose(pipe);
    return line;
}

}  // namespace

RunningGame::RunningGame(const std::vector<std::string>& environment, const std::string& settingsFile,
                         const std::string& otherProgram) {
    // The settings are written before the spawn so the game finds them at start; saveFolder_ is
    // constructed before this body runs.
    if (!settingsFile.empty()) {
        std::filesystem::create_directories(saveData());
        std::ofstream(saveData() / "settings.txt", std::ios::binary) << settingsFile;
    }
    outputPath_ = (saveFolder_.root() / "stdout.txt").string();
    std::string program = otherProgram.empty() ? runtimePath("runeglade") : otherProgram;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Each run truncates the output file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The game gets no arguments beyond its own path.
    char* argv[] = {program.data(), nullptr};
    // The test's own variables first: the first of two equal names counts.
    // Without a driver of their own, tests play their sound into SDL's dummy driver.
    std::vector<std::string> variables = environment;
    variables.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> childEnvironment;
    // These pointers point into `variables`, which stays alive until after the spawn.
    for (std::string& variable : variables) childEnvironment.push_back(variable.data());
    // The temporary APPDATA reaches the game here, through the inherited environment.
    for (char** variable = environ; *variable; variable++) childEnvironment.push_back(*variable);
    childEnvironment.push_back(nullptr);
    // If the spawn fails, pid_ stays 0, so the later waits and the destructor skip the process.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, childEnvironment.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

RunningGame::~RunningGame() {
    if (pid_ > 0) {
        // The process is reaped after the kill so it does not linger.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

unsigned long RunningGame::findWindow() const {
    // Other tests running beside this one open windows of the same title.
    const std::string search =
        "xdotool search --all --pid " + std::to_string(pid_) + " --name '^Runeglade$' 2>/dev/null";
    // No match gives an empty line, which parses as 0, meaning no window.
    return std::strtoul(commandLine(search).c_str(), nullptr, 10);
}

bool RunningGame::waitForWindow() {
    // Generous: software rendering on a busy machine starts slowly.
    for (int attempt = 0; attempt < 600 && !window_ && pid_ > 0; attempt++) {
        sleepMs(100);
        window_ = findWindow();
    }
    // The window may be made again while the GL context is set up: the one
    // that stays is the one to drive.
    for (int attempt = 0; attempt < 20 && window_; attempt++) {
        sleepMs(250);
        const unsigned long now = findWindow();
        if (now == window_) break;
        if (now) window_ = now;
    }
    // With no window found, the process is killed and reaped, so later calls see pid_ = 0.
    if (!window_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    return window_ != 0;
}

bool RunningGame::holdUntilChanged(const std::string& key) {
    // The window is focused first so the key press goes to the game.
    std::system(("xdotool windowfocus --sync " + std::to_string(window_) + " 2>/dev/null").c_str());
    const Picture before = screenshot();
    std::system(("xdotool keydown " + key + " 2>/dev/null").c_str());
    bool changed = false;
    for (int waited = 0; waited < 5000 && !changed; waited += 50) {
        sleepMs(50);
        // If the window has gone, the empty screenshot differs from the full one, so that also
        // counts as a change.
        changed = screenshot().pixels != before.pixels;
    }
    std::system(("xdotool keyup " + key + " 2>/dev/null").c_str());
    return changed;
}

bool RunningGame::pressAndSettle(const std::string& key) {
    const bool changed = holdUntilChanged(key);
    waitUntilStill();
    return changed;
}

std::string RunningGame::pressEachAndSettle(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // The first key that changed nothing stops the sequence.
        if (!pressAndSettle(key)) return key;
    }
    return "";
}

void RunningGame::pressInGame(const std::string& key, int holdMs, int answerMs) {
    std::system(("xdotool windowfocus --sync " + std::to_string(window_) + " 2>/dev/null").c_str());
    std::system(("xdotool keydown " + key + " 2>/dev/null").c_str());
    sleepMs(holdMs);
    std::system(("xdotool keyup " + key + " 2>/dev/null").c_str());
    sleepMs(answerMs);
}

void RunningGame::moveMouse(float x, float y) {
    const Picture now = screenshot();
    // Virtual pixels are scaled to the window's real size: x = 480 on a 1920-pixel-wide window
    // gives 960.
    const int windowX = static_cast<int>(x * static_cast<float>(now.width) / 960.0f);
    const int windowY = static_cast<int>(y * static_cast<float>(now.height) / 540.0f);
    std::system(("xdotool mousemove --window " + std::to_string(window_) + " " + std::to_string(windowX) + " " +
                 std::to_string(windowY) + " 2>/dev/null")
                    .c_str());
    sleepMs(300);
}

void RunningGame::mouseButton(int button, bool down) {
    // The button goes to wherever the pointer is, which moveMouse placed over the window.
    std::system(("xdotool " + std::string(down ? "mousedown " : "mouseup ") + std::to_string(button) + " 2>/dev/null")
                    .c_str());
    sleepMs(300);
}

void RunningGame::waitUntilStill() {
    Picture last = screenshot();
    int still = 0;
    // The screen counts as still after three equal screenshots in a row, about 300 ms, and the
    // wait gives up after 10 s.
    for (int waited = 0; waited < 10000 && still < 3; waited += 100) {
        sleepMs(100);
        Picture now = screenshot();
        still = now.pixels == last.pixels ? still + 1 : 0;
        last = std::move(now);
    }
}

std::filesystem::path RunningGame::saveData() const {
    // The game's own folder inside APPDATA, the root in which the game's files live.
    return saveFolder_.root() / "Quiet Fern Studios" / "Runeglade";
}

Picture RunningGame::screenshot() const {
    Picture picture;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return picture;
    // A window that is gone (the game ended) gives an empty picture, not an abort.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window_, &attributes)) {
        XCloseDisplay(display);
        return picture;
    }
    // Reads the whole window, starting at its top-left corner.
    XImage* image = XGetImage(display, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image) {
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
        for (unsigned y = 0; y < picture.height; y++) {
            for (unsigned x = 0; x < picture.width; x++) {
                unsigned long p = XGetPixel(image, x, y);
                unsigned char* out = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
                // Red, green and blue are taken from bits 16-23, 8-15 and 0-7 of the pixel value;
                // alpha is always set to 255.
                out[0] = (p >> 16) & 0xFF;
                out[1] = (p >> 8) & 0xFF;
                out[2] = p & 0xFF;
                out[3] = 255;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

void RunningGame::requestClose() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW, the request a close button sends.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window_, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

int RunningGame::waitForExit(int timeoutMs) {
    if (pid_ <= 0) return -1;
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        // WNOHANG only polls; the call returns pid_ once the game has ended.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            if (WIFSIGNALED(status)) std::fprintf(stderr, "game ended by signal %d\n", WTERMSIG(status));
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        sleepMs(50);
    }
    // At the timeout, the game is killed and reaped, and -1 is returned.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    return -1;
}

std::string RunningGame::output() const {
    std::stringstream text;
    // Reads whatever the game has written so far; a missing file gives an empty string.
    text << std::ifstream(outputPath_).rdbuf();
    return text.str();
}
