#include "platform/audio/MixerLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

// SDL_mixer is loaded by name when a sound device opens; a file that is not
// there, or is not SDL_mixer, leaves the game silent after one line that says so.
TEST(MixerLibrary, LoadsTheBuildsLibraryOrSaysWhyNot) {
    const struct {
        std::string file;
        bool loads;
        const char* said;
    } cases[] = {
        {platform::MixerLibrary::kFile, true, ""},
        {"libvellomire-no-such-mixer.so.0", false, "cannot load libvellomire-no-such-mixer.so.0"},
        {"libSDL2-2.0.so.0", false, "libSDL2-2.0.so.0 has no Mix_Init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Log log;
        log.setSink({});
        log.keepLines(true);
        const auto library = platform::MixerLibrary::load(log, "audio: silent", c.file);
        EXPECT_EQ(library != nullptr, c.loads);
        if (library) {
            EXPECT_NE(library->api().OpenAudio, nullptr);
            EXPECT_NE(library->api().VolumeMusic, nullptr);
            EXPECT_TRUE(log.lines().empty());
        } else {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].rfind("audio: silent (", 0), 0u) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
        }
    }
}

}  // namespace
