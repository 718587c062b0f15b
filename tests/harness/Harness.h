#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "harness/TempDir.h"
#include "platform/core/Runtime.h"
#include "platform/display/Group.h"

namespace harness {

using platform::Millis;

// A headless runtime in a fresh documents folder, with helpers that act as a
// player would (touches, keys, application events) and look at the display tree.
// Each action is handled by the tick that the helper runs after posting it.
class Harness {
public:
    explicit Harness(platform::RuntimeDef def = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    platform::Runtime& rt() { return *runtime_; }
    const std::filesystem::path& documents() const { return documents_.path(); }

    void ticks(long long n) { runtime_->runTicks(n); }
    void advance(Millis ms) { runtime_->runFor(ms); }

    void touchBegan(double x, double y, long long id = 0);
    void touchMoved(double x, double y, long long id = 0);
    void touchEnded(double x, double y, long long id = 0);
    void touchCancelled(double x, double y, long long id = 0);
    // Began and ended at the same point, one tick apart.
    void tap(double x, double y, long long id = 0);

    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    void pressKey(const std::string& keyName);  // down, then up
    void pressBack();  // down, then up
    // Text typed on the keyboard while a field takes it, as the window delivers it.
    void type(const std::string& text);

    void sendSystem(platform::SystemEventType type);

    // Depth-first, in stacking order, from the stage.
    platform::DisplayObjectPtr find(const std::string& name) const;
    std::vector<platform::DisplayObjectPtr> findAll(const std::string& name) const;
    // One line per object: indent, kind, name, position, visibility.
    std::string dumpTree() const;

private:
    void touch(platform::TouchPhase phase, double x, double y, long long id);

    TempDir documents_;
    std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace harness
