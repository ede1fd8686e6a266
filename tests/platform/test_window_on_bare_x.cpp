// The game in a real window on an X display with no window manager (a kiosk, a test server),
// driven by real key and window events: fullscreen on, off again, and a resized window each
// show the whole picture, letterboxed and uncropped. Needs Xvfb (or a display named by
// MORBRINDLE_TEST_X_DISPLAY), xdotool and ImageMagick's import; skips without them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/draw/letterbox.hpp"
#include "png_pixels.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

using platform_fixture::Picture;
using testing_support::run_command;
using testing_support::shell_quoted;
using testing_support::TempDir;

bool have(const char* tool) { return run_command(std::string("command -v ") + tool + " >/dev/null 2>&1").status == 0; }

// A child process started with `sh -c`, ended (by its own id) when this goes.
class Child {
public:
    explicit Child(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// Asks again every 50 ms for up to `seconds`; true as soon as `ok` holds.
bool within(double seconds, const std::function<bool()>& ok) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (ok()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.w << "x" << b.h << " at " << b.x << "," << b.y;
}

// Everything on the screen that is not pure black: the letterbox bars and the bare root are.
std::optional<Box> lit_area(const Picture& p) {
    int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (!(p.at(x, y) == platform_fixture::kBlackPx)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

class BareX : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xdotool", "import"})
            if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
        if (const char* given = std::getenv("MORBRINDLE_TEST_X_DISPLAY")) {
            display_ = given;
        } else {
            if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
            // A display number nobody holds, well above the ones people use by hand.
            int n = 60;
            while (n < 200 && (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")))
                ++n;
            display_ = ":" + std::to_string(n);
            server_.emplace("Xvfb " + display_ + " -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1");
            ASSERT_TRUE(within(10, [&] { return x("xdotool getdisplaygeometry").status == 0; }))
                << "Xvfb did not start on " << display_;
        }
        std::istringstream size(x("xdotool getdisplaygeometry").out);
        size >> screen_w_ >> screen_h_;
        ASSERT_GT(screen_w_, 0);
        if (!x("xdotool search --name Morbrindle").out.empty())
            GTEST_SKIP() << "another game window is open on " << display_;
        game_.emplace("env DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy " + shell_quoted(MORBRINDLE_EXE) +
                      " --save-dir " + shell_quoted(dir_.path().string()) + " --room rm_main_menu >/dev/null 2>&1");
        ASSERT_TRUE(within(20, [&] {
            window_ = x("xdotool search --name Morbrindle").out;
            return !window_.empty();
        })) << "no game window appeared";
        window_ = window_.substr(0, window_.find('\n'));
        ASSERT_TRUE(within(5, [&] { return lit_area(shot()).has_value(); })) << "the window stays black";
    }

    testing_support::RunResult x(const std::string& command) {
        return run_command("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
    }
    Box window() {
        Box b;
        std::istringstream in(x("xdotool getwindowgeometry --shell " + window_).out);
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int v = std::atoi(line.c_str() + eq + 1);
            if (key == "X") b.x = v;
            if (key == "Y") b.y = v;
            if (key == "WIDTH") b.w = v;
            if (key == "HEIGHT") b.h = v;
        }
        return b;
    }
    Picture shot() {
        const std::string file = (dir_.path() / "screen.png").string();
        x("import -window root " + shell_quoted(file));
        return Picture(file);
    }
    // The picture the player should see in `win`: the surface letterboxed into it.
    Box expected_in(const Box& win) const {
        const plat::draw::PixelRect r = plat::draw::letterbox(win.w, win.h, surface_.w, surface_.h);
        return {win.x + r.x, win.y + r.y, r.w, r.h};
    }
    // Waits for the window to take `want` (when given), then for the screen to show the whole
    // picture in it; on failure keeps the screenshot beside the test's output for a person.
    void expect_whole_picture(const char* step, std::optional<Box> want = std::nullopt) {
        if (want) {
            EXPECT_TRUE(within(5, [&] { return window() == *want; })) << step << ": window " << window();
        }
        const Box expected = expected_in(window());
        std::optional<Box> seen;
        const bool ok = within(5, [&] { return (seen = lit_area(shot())) == expected; });
        EXPECT_TRUE(ok) << step << ": the picture covers " << (seen ? *seen : Box{}) << ", expected " << expected;
        if (!ok) std::filesystem::copy_file(dir_.path() / "screen.png", std::string("bare_x_") + step + ".png",
                                            std::filesystem::copy_options::overwrite_existing);
    }

    TempDir dir_;
    std::string display_, window_;
    int screen_w_ = 0, screen_h_ = 0;
    Box surface_;
    std::optional<Child> server_, game_;
};

TEST_F(BareX, FullscreenOnAndOffAndAResizeEachShowTheWholePicture) {
    // The window starts at the drawing surface's size: the picture fills it at scale 1.
    const Box first = window();
    ASSERT_TRUE(within(5, [&] { return lit_area(shot()) == first; })) << "the first window " << first;
    surface_ = {0, 0, first.w, first.h};

    x("xdotool key F11");
    expect_whole_picture("fullscreen", Box{0, 0, screen_w_, screen_h_});

    x("xdotool key F11");
    expect_whole_picture("windowed_again", first);

    x("xdotool windowsize " + window_ + " 700 500");
    expect_whole_picture("resized", Box{first.x, first.y, 700, 500});

    x("xdotool key F11");
    expect_whole_picture("fullscreen_from_resized", Box{0, 0, screen_w_, screen_h_});
    x("xdotool key F11");
    expect_whole_picture("back_to_resized", Box{first.x, first.y, 700, 500});
    EXPECT_TRUE(game_->running()) << "the game is still running";
}

} // namespace
