/*
 * Checks that a PNG file is accepted with its size and that damaged, foreign or absent files are
 * refused with a fitting reason. Real pictures are made through SDL_image, then cut short or
 * altered byte by byte and written back for checkPngFile to read.
 */
#include "platform/system/PngChunks.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>

#include "harness/TempDir.h"

namespace {

// Goes through a file in scratch because IMG_SavePNG writes to a path, then returns the bytes so
// that a test can alter them.
std::string pngBytes(const std::filesystem::path& scratch, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const auto file = scratch / "made.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PngChunks, GivesTheSizeOfAWholePictureAndRefusesEveryCutOfIt) {
    harness::TempDir dir;
    // Width and height differ so that swapping them would show.
    const std::string whole = pngBytes(dir.path(), 37, 5);
    const auto file = dir.path() / "p.png";
    std::string whyNot;
    std::ofstream(file, std::ios::binary) << whole;
    const auto size = platform::checkPngFile(file, whyNot);
    ASSERT_TRUE(size) << whyNot;
    EXPECT_EQ(size->width, 37);
    EXPECT_EQ(size->height, 5);

    // Every shorter file, the empty one included, is refused with its name.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        // Without this, the message from the previous length could satisfy the check below.
        whyNot.clear();
        EXPECT_FALSE(platform::checkPngFile(file, whyNot)) << length;
        EXPECT_EQ(whyNot.rfind("image " + file.string() + " ", 0), 0u) << whyNot;
    }
}

TEST(PngChunks, RefusesWhatIsNoPicture) {
    harness::TempDir dir;
    const std::string whole = pngBytes(dir.path(), 4, 4);
    std::string noHeader = whole;
    // The 8-byte signature and the 4-byte chunk length come first, so the type of the first chunk
    // sits at offset 12 and the width at 16.
    noHeader.replace(12, 4, "tEXt");
    std::string noPixels = whole;
    // Built by count, since a literal of NUL bytes would end at the first one. The chunk's
    // checksum is left as it was, yet the reason expected is the missing pixels.
    noPixels.replace(16, 4, std::string(4, '\0'));
    std::string huge = whole;
    // The header chunk takes 4 + 4 + 13 + 4 bytes after the signature, so the next length field is
    // at 33. In 32 bits, 33 + 0xfffffff0 would wrap to 17 and look like a place inside the file.
    huge.replace(33, 4, "\xff\xff\xff\xf0");  // the first chunk after the header claims 4 GiB
    const std::pair<std::string, const char*> cases[] = {
        {"", "is empty"},
        {"GIF89a....", "is not a PNG picture"},
        {std::string(whole.size(), 'x'), "is not a PNG picture"},
        {noHeader, "does not start with a PNG header chunk"},
        {noPixels, "has no pixels"},
        {huge, "is cut short inside a chunk"},
    };
    const auto file = dir.path() / "p.png";
    for (const auto& [bytes, said] : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        std::string whyNot;
        EXPECT_FALSE(platform::checkPngFile(file, whyNot)) << said;
        EXPECT_NE(whyNot.find(said), std::string::npos) << whyNot;
    }
    std::string whyNot;
    EXPECT_FALSE(platform::checkPngFile(dir.path() / "none.png", whyNot));
    EXPECT_NE(whyNot.find("is missing"), std::string::npos);
    EXPECT_FALSE(platform::checkPngFile(dir.path(), whyNot));
    EXPECT_NE(whyNot.find("is not a file"), std::string::npos);
}

}  // namespace
