#include "harness/Harness.h"

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

namespace harness {
namespace {

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellomire-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

const char* kindName(platform::DisplayKind kind) {
    switch (kind) {
        case platform::DisplayKind::Group: return "Group";
        case platform::DisplayKind::Rect: return "Rect";
        case platform::DisplayKind::RoundedRect: return "RoundedRect";
        case platform::DisplayKind::Image: return "Image";
        case platform::DisplayKind::Text: return "Text";
        case platform::DisplayKind::Sprite: return "Sprite";
        case platform::DisplayKind::Custom: return "Custom";
    }
    return "?";
}

void walk(const platform::DisplayObjectPtr& node, int depth,
          const std::function<void(const platform::DisplayObjectPtr&, int)>& visit) {
    visit(node, depth);
    if (node->kind() != platform::DisplayKind::Group) return;
    for (const auto& child : static_cast<const platform::Group&>(*node).children()) {
        walk(child, depth + 1, visit);
    }
}

}  // namespace

Harness::Harness(platform::RuntimeDef def) : documents_(makeTempDir()) {
    if (def.documentsDirectory.empty()) def.documentsDirectory = documents_;
    if (def.locale.empty()) def.locale = "en_US";
    def.keepLogLines = true;
    runtime_ = std::make_unique<platform::Runtime>(std::move(def));
    runtime_->log().setSink({});  // tests read the lines instead of the console
}

Harness::~Harness() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(documents_, ec);
}

void Harness::touchBegan(double x, double y, long long id) {
    runtime_->postTouch(platform::TouchPhase::Began, id, x, y);
    ticks(1);
}
void Harness::touchMoved(double x, double y, long long id) {
    runtime_->postTouch(platform::TouchPhase::Moved, id, x, y);
    ticks(1);
}
void Harness::touchEnded(double x, double y, long long id) {
    runtime_->postTouch(platform::TouchPhase::Ended, id, x, y);
    ticks(1);
}
void Harness::touchCancelled(double x, double y, long long id) {
    runtime_->postTouch(platform::TouchPhase::Cancelled, id, x, y);
    ticks(1);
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
void Harness::pressBack() {
    keyDown("back");
    keyUp("back");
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
    walk(runtime_->stagePtr(), 0, [&](const platform::DisplayObjectPtr& node, int depth) {
        out += fmt::format("{:{}}{} \"{}\" at ({:.1f}, {:.1f}){}\n", "", depth * 2,
                           kindName(node->kind()), node->name, node->x, node->y,
                           node->isVisible ? "" : " hidden");
    });
    return out;
}

}  // namespace harness
