#include "platform/sprite/SpriteLibrary.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/system/PngChunks.h"

namespace platform {

SpriteLibrary::SpriteLibrary(const Clock& clock, Log& log, std::filesystem::path resourceRoot,
                             std::function<double()> screenScale)
    : clock_(clock),
      log_(log),
      root_(std::move(resourceRoot)),
      screenScale_(std::move(screenScale)) {}

std::shared_ptr<const SpriteSheet> SpriteLibrary::load(const std::string& path,
                                                       std::string* whyNot) {
    if (auto it = sheets_.find(path); it != sheets_.end()) return it->second;
    const bool twin = screenScale_ && screenScale_() >= 2;
    const std::string base = twin ? path + "@2" : path;
    std::string reason;
    ++descriptorsRead_;
    auto sheet = SpriteSheet::load(root_ / (base + ".json"), base + ".png", twin ? 2 : 1, reason);
    // A sheet without a sound picture of its size would draw nothing, or the wrong
    // pixels, for the whole game: refuse it now rather than when first drawn.
    if (sheet) {
        const std::filesystem::path image = root_ / sheet->imagePath();
        std::string imageWhyNot;
        const auto size = checkPngFile(image, imageWhyNot);
        if (!size) {
            reason = "sprite sheet " + imageWhyNot;
            sheet = nullptr;
        } else if (size->width != sheet->width() || size->height != sheet->height()) {
            reason = fmt::format("sprite sheet image {} is {} x {}; its descriptor says {} x {}",
                                 image.string(), size->width, size->height, sheet->width(),
                                 sheet->height());
            sheet = nullptr;
        }
    }
    if (!sheet) {
        if (whyNot) {
            *whyNot = reason;
        } else {
            log_.write(reason);
        }
        return nullptr;
    }
    sheets_.emplace(path, sheet);
    return sheet;
}

std::shared_ptr<AnimatedSprite> SpriteLibrary::create(
    const std::shared_ptr<const SpriteSheet>& sheet, const std::optional<std::string>& setName) {
    if (!sheet) return nullptr;
    const SpriteSetRecord* first = &sheet->sets().front();
    if (setName) {
        if (const SpriteSetRecord* named = sheet->set(*setName)) {
            first = named;
        } else {
            log_.print("sprite: no set \"{}\" in {}", *setName, sheet->imagePath());
        }
    }
    auto sprite = std::shared_ptr<AnimatedSprite>(new AnimatedSprite(sheet, *first, clock_, log_));
    live_.push_back({sprite, sprite.get()});
    return sprite;
}

void SpriteLibrary::update(Millis now) {
    std::erase_if(live_, [](const Live& live) { return live.sprite.expired(); });
    // A sprite's "end" listener may make sprites; they start on the next tick.
    // Only appended to meanwhile, so the first `count` stay where they are.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A sprite still there may be read through its address; one that plays
        // is held while it runs, since its "end" listener may let it go.
        if (live_[i].sprite.expired() || !live_[i].address->isPlaying()) continue;
        if (auto sprite = live_[i].sprite.lock()) sprite->update(now);
    }
}

}  // namespace platform
