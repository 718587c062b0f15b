/*
 * Lays out a fixed picture of shapes, texts and images once, at creation, and keeps pointers only
 * to the parts that change later: the turning group, the sheet animation and the score. The
 * listeners are made at the same time but are attached only from the end of the entry to the start
 * of the exit. Frame events work out the motion from the event's own time and frame number, so no
 * animation state is stored between frames. A finished touch drops a fading badge and raises the
 * score, and releasing the back key asks the runtime to exit.
 */
#include "scenes/demoScene.h"

#include <cmath>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"
#include "platform/input/InputEvents.h"
#include "platform/tween/Easing.h"

namespace game {
namespace {

using namespace platform;

constexpr const char* kBadge = "assets/demo/badge.png";

// The sheet's four frames: 40 × 40 pictures trimmed out of 48 × 48 frames.
SpriteFrame spinnerFrame(int index, double pixelsPerUnit) {
    // The frames lie side by side in one row, and every measure grows with the sheet's density.
    // Index 2 at density 2 gives a picture at x 160, 80 × 80 in size, set 8 in from the left and
    // top of a 96 × 96 frame.
    const double p = pixelsPerUnit;
    return {index * 40 * p, 0, 40 * p, 40 * p, 4 * p, 4 * p, 48 * p, 48 * p};
}

class DemoScene : public Scene {
public:
    explicit DemoScene(Runtime& runtime) : rt_(runtime) {}

    void onCreate(const SceneEvent&) override {
        const Screen& screen = rt_.screen();
        // Must be set before the spinner is created below, which reads both the path and the frame
        // size from it. A screen scale of 1.5 keeps the plain sheet; 3 takes the double one.
        sheetScale_ = screen.scale >= 2 ? 2 : 1;
        auto& view = *this->view();
        // The sky reaches past the content area, so a window stretched later shows no bars.
        auto sky = view.insert(Rect::create({.width = 3 * screen.contentWidth,
                                             .height = 3 * screen.contentHeight,
                                             .fill = Color::hex(0x8ED3F5)}));
        // Centred at three times the content size, the sky runs from one full screen before the
        // content area to one full screen after it, both ways.
        sky->x = screen.contentWidth / 2;
        sky->y = screen.contentHeight / 2;
        auto haze = view.insert(Rect::create({.x = 240,
                                              .y = 240,
                                              .width = 3 * screen.contentWidth,
                                              .height = 160,
                                              .fill = Color::hex(0xFFF1C9, 0.55)}));
        haze->name = "haze";
        view.insert(RoundedRect::create({.x = 240,
                                         .y = 300,
                                         .width = 3 * screen.contentWidth,
                                         .height = 60,
                                         .cornerRadius = 18,
                                         .fill = Color::hex(0x7CC25B),
                                         .stroke = Color::hex(0x3B2410),
                                         .strokeWidth = 2}));

        addText({.text = "Vellomire",
                 .font = "GosmickSansBold",
                 .fontSize = 34,
                 .x = 240,
                 .y = 34,
                 .color = Color::hex(0xFFFFFF)});
        addText({.text = "Привет · こんにちは · 안녕하세요 · 你好",
                 .fontSize = 14,
                 .x = 240,
                 .y = 66,
                 .color = Color::hex(0x1F4E6B)});
        addText({.text = "Goblins fall from the sky; the knight answers with rockets. Tap "
                         "anywhere to drop a badge.",
                 .font = "Arial",
                 .fontSize = 12,
                 .x = 120,
                 .y = 130,
                 .width = 180,
                 .color = Color::hex(0x3B2410),
                 .align = TextAlign::Center});
        // Kept because onTouch rewrites it. The zeros are only the starting text: the first tap
        // shows 10, without padding.
        score_ = addText({.text = "000",
                          .font = "DIN-Black",
                          .fontSize = 26,
                          .x = 420,
                          .y = 34,
                          .color = Color::hex(0xF2A93B)});

        auto panel = view.insert(RoundedRect::create({.x = 120,
                                                      .y = 210,
                                                      .width = 190,
                                                      .height = 70,
                                                      .cornerRadius = 12,
                                                      .fill = Color::hex(0xFFFFFF, 0.8),
                                                      .stroke = Color::hex(0x1F4E6B),
                                                      .strokeWidth = 3}));
        panel->name = "panel";
        // Three badges at x 70, 120 and 170, with alpha 1, 0.7 and 0.4, to show fading and
        // mirroring side by side.
        for (int i = 0; i < 3; ++i) {
            auto img = view.insert(Image::create(
                {.path = kBadge, .x = 70.0 + i * 50, .y = 210, .width = 40, .height = 40}));
            img->alpha = 1 - i * 0.3;
            if (i == 2) img->xScale = -1;  // mirrored
        }

        // A moving, turning group whose children turn on their own too.
        orbit_ = view.insert(Group::create());
        // The x set here is the middle of the sway in onFrame, which repeats the 340; change both
        // together. The y and the scale are not touched again.
        orbit_->x = 340;
        orbit_->y = 180;
        orbit_->xScale = orbit_->yScale = 1.2;
        // Has to be the group's first child, since onFrame turns childAt(0).
        auto square = orbit_->insert(Rect::create({.width = 36,
                                                   .height = 36,
                                                   .fill = Color::hex(0xE85D4A),
                                                   .stroke = Color::hex(0x3B2410),
                                                   .strokeWidth = 2}));
        square->x = 50;
        // Holds only until the first frame, when onFrame sets this angle from the time.
        square->rotation = 30;
        auto badge =
            orbit_->insert(Image::create({.path = kBadge, .x = -50, .width = 48, .height = 48}));
        badge->name = "orbitingBadge";

        // Placed in the view and not in the group, so it stays put at the middle of the sway while
        // the group moves around it.
        spinner_ = view.insert(Sprite::create({.sheetPath = sheetPath(),
                                               .pixelsPerUnit = sheetScale(),
                                               .frame = spinnerFrame(0, sheetScale()),
                                               .x = 340,
                                               .y = 180}));
        spinner_->name = "spinner";
        spinner_->xScale = spinner_->yScale = 1.5;

        // Made once and kept as members, because removing a listener takes the same object that
        // was added.
        frameListener_ =
            makeListener([this](const Event& e) { return onFrame((*e.as<FrameEvent>())); });
        touchListener_ =
            makeListener([this](const Event& e) { return onTouch((*e.as<TouchEvent>())); });
        keyListener_ = makeListener([this](const Event& e) {
            const auto& key = (*e.as<KeyEvent>());
            // Acting on the release alone gives one exit request per press, even if the key
            // repeats while held.
            if (key.keyName == "back" && key.phase == KeyPhase::Up) rt_.requestExit();
            return true;
        });
    }

    void onDidEnter(const SceneEvent&) override {
        rt_.events().addEventListener("enterFrame", frameListener_);
        rt_.events().addEventListener("touch", touchListener_);
        rt_.events().addEventListener("key", keyListener_);
    }

    void onWillExit(const SceneEvent&) override {
        rt_.events().removeEventListener("enterFrame", frameListener_);
        rt_.events().removeEventListener("touch", touchListener_);
        rt_.events().removeEventListener("key", keyListener_);
    }

private:
    std::shared_ptr<Text> addText(TextDef def) {
        // The definition is taken by value, so the measurer is filled in here for every text and
        // callers can leave it out.
        def.measurer = rt_.textMeasurer();
        return view()->insert(Text::create(def));
    }

    // The sheet and its frames come as a pair, chosen once: the twin's frames are twice as big.
    double sheetScale() const { return sheetScale_; }
    // Comparing a double for equality is sound here: onCreate stores exactly 1 or 2.
    std::string sheetPath() const {
        return sheetScale_ == 2 ? "assets/demo/spinner@2.png" : "assets/demo/spinner.png";
    }

    // Time comes in milliseconds. The group turns once in 6 seconds and its first child once in 3,
    // the other way and relative to the group. At 1.5 seconds the group stands at 90 degrees, the
    // child at -180, and x is about 369.9.
    bool onFrame(const FrameEvent& e) {
        const double t = static_cast<double>(e.time) / 1000;
        orbit_->rotation = std::fmod(t * 60, 360);
        orbit_->x = 340 + std::sin(t) * 30;
        orbit_->childAt(0)->rotation = std::fmod(-t * 120, 360);
        // Each picture stays for three frames: frames 0 to 2 show index 0, 3 to 5 index 1, and
        // frame 12 is back at index 0.
        spinner_->setFrame(spinnerFrame(static_cast<int>(e.frame / 3) % 4, sheetScale()));
        return false;
    }

    bool onTouch(const TouchEvent& e) {
        // One badge per tap: the begin and the moves of a touch are passed over, and a cancelled
        // touch drops nothing.
        if (e.phase != TouchPhase::Ended) return false;
        auto drop = view()->insert(
            Image::create({.path = kBadge, .x = e.x, .y = e.y, .width = 32, .height = 32}));
        // The badge sinks 40 units while fading out, then removes itself so that taps do not pile
        // up in the view. The callback uses only the object it is handed, not the scene.
        rt_.tweens().to(drop, {.time = 900,
                               .transition = Easing::OutQuad,
                               .y = e.y + 40,
                               .alpha = 0.0,
                               .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
        score_->setText(std::to_string(++taps_ * 10));
        return true;
    }

    Runtime& rt_;
    GroupPtr orbit_;
    std::shared_ptr<Sprite> spinner_;
    std::shared_ptr<Text> score_;
    Listener frameListener_, touchListener_, keyListener_;
    int taps_ = 0;
    double sheetScale_ = 1;
};

}  // namespace

std::unique_ptr<Scene> createDemoScene(Runtime& runtime) {
    return std::make_unique<DemoScene>(runtime);
}

}  // namespace game
