#include "platform/sprite/AnimatedSprite.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

AnimatedSprite::AnimatedSprite(std::shared_ptr<const SpriteSheet> sheet,
                               const SpriteSetRecord& first, const Clock& clock, Log& log)
    : sheet_(std::move(sheet)), set_(&first), clock_(clock), log_(log) {
    sheetPath = sheet_->imagePath();
    pixelsPerUnit = sheet_->pixelsPerUnit();
    show(first, 1);
}

void AnimatedSprite::show(const SpriteSetRecord& set, int n) {
    set_ = &set;
    frame_ = n;
    Sprite::setFrame(sheet_->frameOf(set, n));
    // The set's anchor stays where the sprite is, whatever the frame's size.
    referenceX = set.xReference / pixelsPerUnit;
    referenceY = set.yReference / pixelsPerUnit;
}

const SpriteSetRecord* AnimatedSprite::findSet(const std::string& setName) const {
    const SpriteSetRecord* set = sheet_->set(setName);
    if (!set) log_.print("sprite: no set \"{}\" in {}", setName, sheet_->imagePath());
    return set;
}

void AnimatedSprite::play(const std::string& setName) {
    const SpriteSetRecord* set = findSet(setName);
    if (!set) return;
    show(*set, 1);
    played_ = 0;
    since_ = clock_.now();
    playing_ = true;
}

void AnimatedSprite::play() {
    if (playing_) return;
    since_ = clock_.now();
    playing_ = true;
}

void AnimatedSprite::prepare(const std::string& setName) {
    const SpriteSetRecord* set = findSet(setName);
    if (!set) return;
    show(*set, 1);
    played_ = 0;
    playing_ = false;
}

void AnimatedSprite::pause() {
    if (!playing_) return;
    played_ += static_cast<double>(clock_.now() - since_);
    playing_ = false;
}

void AnimatedSprite::setFrame(int n) {
    const int clamped = std::max(1, std::min(n, set_->frameCount));
    show(*set_, clamped);
    // A later play() goes on from this frame.
    played_ = set_->passTime() * (clamped - 1) / set_->frameCount;
    playing_ = false;
}

void AnimatedSprite::update(Millis now) {
    if (!playing_) return;
    const double pass = set_->passTime();
    const double elapsed = played_ + static_cast<double>(now - since_);
    const int count = set_->frameCount;
    if (set_->loopCount == 1 && elapsed >= pass) {
        show(*set_, count);
        playing_ = false;
        dispatchEvent(SpriteEvent("end", this));
        return;
    }
    // Frame k of a pass starts at k / frameRate × 500 ms; counted without a division
    // by the frame's length, so a tick on a frame's first millisecond shows it.
    long long index = static_cast<long long>(std::floor(elapsed * set_->frameRate / 500.0));
    index = set_->loopCount == 1 ? std::min<long long>(index, count - 1) : index % count;
    if (index + 1 != frame_) show(*set_, static_cast<int>(index) + 1);
}

}  // namespace platform
