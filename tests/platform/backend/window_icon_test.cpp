/*
 * Checks that a window opened on the dummy video driver has its icon when a file for it can be
 * found, and otherwise still opens, logging one line only if an icon was named. Each case rebuilds
 * the assets directory, writes a PNG there when it needs one, opens a window against it and counts
 * the matching lines the harness has kept.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "harness/Harness.h"
#include "harness/SdlTestParts.h"
#include "platform/backend/WindowBackend.h"

using namespace platform;

namespace {

// A real window on SDL's dummy video driver, which needs no display.
class WindowIconTest : public ::testing::Test {
protected:
    harness::DummyVideoDriver dummyVideo_;
    harness::Harness h{{.keepLogLines = true}};

    void writeIcon(const std::string& path, int size) {
        const auto full = h.documents() / path;
        std::filesystem::create_directories(full.parent_path());
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        // In ARGB8888 the top byte is alpha, so 0xff makes the pixels opaque.
        SDL_FillRect(s, nullptr, 0xffcfd8dc);
        ASSERT_EQ(IMG_SavePNG(s, full.c_str()), 0);
        SDL_FreeSurface(s);
    }
    long iconLogLines() {
        const auto& lines = h.rt().log().lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("window icon") != std::string::npos;
        });
    }
};

TEST_F(WindowIconTest, TheWindowShowsTheNamedIconOrGoesOnWithoutItAfterOneLogLine) {
    const struct {
        const char* what;
        const char* icon;     // as the definition names it
        const char* written;  // the file laid under the resources, if any
        bool shown;
        long logLines;
    } cases[] = {
        {"the icon is there", "assets/icon.png", "assets/icon.png", true, 0},
        {"only its double-resolution twin is there", "assets/icon.png", "assets/icon@2.png", true,
         0},
        {"the icon is missing", "assets/nothing.png", nullptr, false, 1},
        {"no icon asked for", "", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the first case's icon.png would still be there, and the second couldn't
        // show that the twin alone is enough.
        std::filesystem::remove_all(h.documents() / "assets");
        // The std::string makes this a comparison of text, not of pointers.
        if (c.written) writeIcon(c.written, c.written == std::string("assets/icon.png") ? 64 : 128);
        // Cleared before the window is made, so the count covers this case's opening alone.
        h.rt().log().clear();
        auto window =
            WindowBackend::create(h.rt(), {.resourceDirectory = h.documents(), .icon = c.icon});
        ASSERT_TRUE(window) << "the dummy video driver opened no window";
        EXPECT_EQ(window->hasIcon(), c.shown);
        EXPECT_EQ(iconLogLines(), c.logLines);
    }
}

}  // namespace
