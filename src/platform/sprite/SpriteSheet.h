#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {

class Log;

// A named run of a sheet's frames, as its descriptor lists it.
struct SpriteSetRecord {
    std::string name;
    int startFrame = 1;  // in the sheet's frame list, from 1
    int frameCount = 1;
    double frameRate = 30;
    int loopCount = 0;                      // 0 repeats, 1 plays once
    double xReference = 0, yReference = 0;  // sheet pixels, frame centre from the set's anchor
    double sourceWidth = 0, sourceHeight = 0;
    double unscaledX = 0, unscaledY = 0, unscaledWidth = 0, unscaledHeight = 0;

    // One pass lasts frameCount / frameRate × 500 ms.
    double passTime() const { return frameRate > 0 ? frameCount / frameRate * 500.0 : 0; }
};

// One loaded sheet: its image, every frame and the sets over them.
class SpriteSheet {
public:
    // Reads a descriptor ("<path>.json"). Nothing when the file cannot be read or
    // does not describe a sheet: every frame inside the image, sizes above 0, sets
    // within the frame list. `whyNot` then names the file and the field.
    static std::shared_ptr<const SpriteSheet> load(const std::filesystem::path& descriptor,
                                                   const std::string& imagePath,
                                                   double pixelsPerUnit, std::string& whyNot);
    // The same from a descriptor's text; `name` stands for the file in `whyNot`.
    static std::shared_ptr<const SpriteSheet> parse(std::string_view text, const std::string& name,
                                                    const std::string& imagePath,
                                                    double pixelsPerUnit, std::string& whyNot);

    const std::string& imagePath() const { return imagePath_; }
    // The image's size in pixels, as the descriptor gives it.
    int width() const { return width_; }
    int height() const { return height_; }
    double pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::vector<SpriteFrame>& frames() const { return frames_; }
    const std::vector<SpriteSetRecord>& sets() const { return sets_; }
    const SpriteSetRecord* set(const std::string& name) const;
    // Frame `n` (from 1) of a set.
    const SpriteFrame& frameOf(const SpriteSetRecord& set, int n) const;

private:
    std::string imagePath_;
    double pixelsPerUnit_ = 1;
    int width_ = 0, height_ = 0;
    std::vector<SpriteFrame> frames_;
    std::vector<SpriteSetRecord> sets_;
};

}  // namespace platform
