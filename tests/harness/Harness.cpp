/*
 * Drives a headless runtime for tests: each input helper posts one event and runs one tick, so the
 * event has been taken in by the time the helper returns. Longer gestures are built from these
 * steps, which is why a tap or a key press takes two ticks. The lookups and the text dump share
 * one depth-first walk from the stage and only read the tree.
 */
#include "harness/Harness.h"

#include <functional>

#include <fmt/format.h>

#include "platform/system/System.h"

namespace harness {
namespace {

// Calls visit on a node before its children, so parents come first and siblings keep the order of
// children(). The stage itself is visited at depth 0.
void walk(const platform::DisplayObjectPtr& node, int depth,
          const std::function<void(const platform::DisplayObjectPtr&, int)>& visit) {
    visit(node, depth);
    // Must come before the cast below, which is only valid for a Group.
    if (node->kind() != platform::DisplayKind::Group) return;
    for (const auto& child : static_cast<const platform::Group&>(*node).children()) {
        walk(child, depth + 1, visit);
    }
}

}  // namespace

// Fills in only the folder and locale the caller left empty, but keeps log lines whatever the
// caller chose. documents_ is declared before runtime_, so the folder exists before the runtime
// starts and outlasts it.
Harness::Harness(platform::RuntimeDef def) {
    if (def.documentsDirectory.empty()) def.documentsDirectory = documents_.path();
    if (def.locale.empty()) def.locale = "en_US";
    def.keepLogLines = true;
    runtime_ = std::make_unique<platform::Runtime>(std::move(def));
    runtime_->log().setSink({});  // tests read the lines instead of the console
    // URLs and launches are recorded by System; no browser or second game opens during tests.
    runtime_->system().setUrlOpener([](const std::string&) { return true; });
    runtime_->system().setLauncher([](const std::vector<std::string>&) { return true; });
}

Harness::~Harness() = default;

void Harness::touch(platform::TouchPhase phase, double x, double y, long long id) {
    runtime_->postTouch(phase, id, x, y);
    ticks(1);
}
void Harness::touchBegan(double x, double y, long long id) {
    touch(platform::TouchPhase::Began, x, y, id);
}
void Harness::touchMoved(double x, double y, long long id) {
    touch(platform::TouchPhase::Moved, x, y, id);
}
void Harness::touchEnded(double x, double y, long long id) {
    touch(platform::TouchPhase::Ended, x, y, id);
}
void Harness::touchCancelled(double x, double y, long long id) {
    touch(platform::TouchPhase::Cancelled, x, y, id);
}
void Harness::tap(double x, double y, long long id) {
    touchBegan(x, y, id);
    touchEnded(x, y, id);
}

void Harness::keyDown(const std::string& keyName) {
    runtime_->postKey(keyName, platform::KeyPhase::Down);
    ticks(1);
}
void Harness::keyUp(const std::string& keyName) {
    runtime_->postKey(keyName, platform::KeyPhase::Up);
    ticks(1);
}
void Harness::pressKey(const std::string& keyName) {
    keyDown(keyName);
    keyUp(keyName);
}
void Harness::pressBack() {
    pressKey("back");
}

void Harness::type(const std::string& text) {
    runtime_->postText(text);
    ticks(1);
}

void Harness::sendSystem(platform::SystemEventType type) {
    runtime_->postSystem(type);
    ticks(1);
}

platform::DisplayObjectPtr Harness::find(const std::string& name) const {
    auto all = findAll(name);
    return all.empty() ? nullptr : all.front();
}

std::vector<platform::DisplayObjectPtr> Harness::findAll(const std::string& name) const {
    std::vector<platform::DisplayObjectPtr> out;
    walk(runtime_->stagePtr(), 0, [&](const platform::DisplayObjectPtr& node, int) {
        if (node->name == name) out.push_back(node);
    });
    return out;
}

std::string Harness::dumpTree() const {
    std::string out;
    // The indent is an empty string padded to twice the depth: a child of the stage, at depth 1,
    // gets two spaces.
    walk(runtime_->stagePtr(), 0, [&](const platform::DisplayObjectPtr& node, int depth) {
        out += fmt::format("{:{}}{} \"{}\" at ({:.1f}, {:.1f}){}\n", "", depth * 2,
                           platform::toString(node->kind()), node->name, node->x, node->y,
                           node->isVisible ? "" : " hidden");
    });
    return out;
}

}  // namespace harness
