#pragma once

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/sprite/SpriteSheet.h"

namespace platform {

class Log;
class SpriteLibrary;

// "sprite": an instance's animation news; phase "end" when a set played once
// has shown its last frame.
struct SpriteEvent : Event {
    SpriteEvent(std::string eventPhase, DisplayObject* eventTarget)
        : Event("sprite"), phase(std::move(eventPhase)), target(eventTarget) {}
    std::string phase;
    DisplayObject* target;
};

// A sprite that plays the named sets of its sheet on the virtual clock. A set
// shows frame k of n during the k-th n-th of its pass; a set played once
// rests on its last frame and says "end"; a repeating one starts over.
class AnimatedSprite : public Sprite {
public:
    // Starts the named set from its first frame; an unknown name changes nothing.
    void play(const std::string& setName);
    // Goes on after a pause, from where it was.
    void play();
    // Shows the named set's first frame without playing it.
    void prepare(const std::string& setName);
    void pause();
    // Shows frame n (from 1) of the current set and holds it.
    void setFrame(int n);

    const std::string& sequence() const { return set_->name; }
    int frame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    const SpriteSheet& sheet() const { return *sheet_; }

private:
    friend class SpriteLibrary;
    AnimatedSprite(std::shared_ptr<const SpriteSheet> sheet, const SpriteSetRecord& first,
                   const Clock& clock, Log& log);
    void show(const SpriteSetRecord& set, int n);
    // The named set of the sheet, or nothing after a log line.
    const SpriteSetRecord* findSet(const std::string& setName) const;
    void update(Millis now);

    std::shared_ptr<const SpriteSheet> sheet_;
    const SpriteSetRecord* set_;
    const Clock& clock_;
    Log& log_;
    int frame_ = 1;
    bool playing_ = false;
    double played_ = 0;  // ms of the current pass before the last (re)start
    Millis since_ = 0;   // when it last (re)started
};

}  // namespace platform
