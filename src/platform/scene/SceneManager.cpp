/*
 * Queues scene changes and carries them out in update(), which handles one request at a time and
 * lets a running fade hold back the rest. Immediate changes run to their end within one call;
 * fades keep their state in fade_ and are moved on by stepFade(). Both go through the same steps
 * of creating, entering, leaving and destroying, which call the scene's callbacks. Scenes are
 * owned by scenes_ and looked up by name at each step, since a callback may have removed them.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/display/Shapes.h"

namespace platform {
namespace {

SceneEvent eventFor(const std::string& name, const SceneOptions& options) {
    return SceneEvent{name, options.params};
}

// A fade of no length counts as no fade, so the change is done at once and fade_ stays empty.
bool fades(const SceneOptions& options) {
    return options.effect == SceneEffect::Fade && options.time > 0;
}

// An invisible rectangle far larger than any screen that swallows every touch.
std::shared_ptr<DisplayObject> makeBlocker(const std::string& name) {
    auto blocker = Rect::create(RectDef{.x = 240, .y = 160, .width = 4000, .height = 4000});
    blocker->alpha = 0;
    blocker->isHitTestable = true;
    blocker->name = name;
    blocker->addEventListener("touch", makeListener([](const Event&) { return true; }));
    return blocker;
}

}  // namespace

SceneManager::SceneManager(const Clock& clock, Log& log, Group& stage) : clock_(clock), log_(log) {
    // The later insert lies on top, so overlays cover scenes. The blockers are made here but
    // inserted only while they are needed.
    stage.insert(scenesLayer_);
    stage.insert(overlayLayer_);
    // Catches every touch under a modal overlay, whatever the letterbox shows.
    modalBlocker_ = makeBlocker("modalBlocker");
    transitionBlocker_ = makeBlocker("transitionBlocker");
}

SceneManager::~SceneManager() = default;

// While a fade runs, a blocker on top of every scene keeps touches from the
// scenes coming and going (a second tap cannot ask for a second change).
void SceneManager::startFade(Fade fade) {
    fade_ = std::move(fade);
    // Inserted last, so it also lies above an overlay that beginEntering has just put in this
    // layer.
    overlayLayer_->insert(transitionBlocker_);
}

void SceneManager::endFade() {
    fade_.reset();
    transitionBlocker_->removeSelf();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    requests_.push_back({RequestKind::Goto, name, std::move(options)});
}

void SceneManager::showOverlay(const std::string& name, SceneOptions options) {
    requests_.push_back({RequestKind::ShowOverlay, name, std::move(options)});
}

void SceneManager::hideOverlay(SceneOptions options) {
    requests_.push_back({RequestKind::HideOverlay, "", std::move(options)});
}

Scene* SceneManager::getScene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

bool SceneManager::removeScene(const std::string& name) {
    if (!sceneExists(name)) return false;
    // While A fades out towards B, current_ is still A, yet B already exists; the fade's names
    // keep B from being removed as well.
    const bool inFade = fade_ && (fade_->from == name || fade_->to == name);
    if (name == current_ || name == overlay_ || inFade) {
        log_.print("scene \"{}\" is on screen and cannot be removed", name);
        return false;
    }
    destroy(name, {});
    return true;
}

void SceneManager::removeAll() {
    requests_.clear();
    endFade();
    if (!overlay_.empty()) hideOverlayNow({});
    // Names are copied first because destroy() erases from scenes_, which would invalidate the
    // loop's iterator.
    std::vector<std::string> names;
    for (const auto& [name, scene] : scenes_) {
        if (name != current_) names.push_back(name);
    }
    if (!current_.empty()) names.push_back(current_);
    current_.clear();
    for (const auto& name : names) destroy(name, {});
}

Scene* SceneManager::ensureCreated(const std::string& name, const SceneOptions& options) {
    if (auto* existing = getScene(name)) return existing;
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        log_.print("no scene named \"{}\"", name);
        return nullptr;
    }
    std::unique_ptr<Scene> scene = factory->second();
    if (!scene) {
        log_.print("scene \"{}\" could not be made", name);
        return nullptr;
    }
    scene->name_ = name;
    Scene* raw = scene.get();
    // Stored before onCreate runs, so the callback can already find its own scene by name.
    scenes_.emplace(name, std::move(scene));
    raw->onCreate(eventFor(name, options));
    return raw;
}

void SceneManager::destroy(const std::string& name, const SceneOptions& options) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    // Taken out of the map first: during onDestroy the name no longer exists, and a nested call
    // for it returns early. The local pointer keeps the scene alive until its view has been
    // emptied.
    std::unique_ptr<Scene> scene = std::move(it->second);
    scenes_.erase(it);
    scene->onDestroy(eventFor(name, options));
    scene->view()->removeSelf();
    scene->view()->removeAll();
}

void SceneManager::beginEntering(const std::string& name, const SceneOptions& options,
                                 bool overlay) {
    Scene* scene = getScene(name);
    if (!scene) return;
    if (overlay) {
        // Goes in before the view, so it covers the scenes but not the overlay itself.
        if (options.isModal) overlayLayer_->insert(modalBlocker_);
        overlayLayer_->insert(scene->view());
        overlay_ = name;
    } else {
        scenesLayer_->insert(scene->view());
        current_ = name;
    }
    scene->view()->alpha = fades(options) ? 0 : 1;
    scene->onWillEnter(eventFor(name, options));
}

void SceneManager::finishEntering(const std::string& name, const SceneOptions& options) {
    if (Scene* scene = getScene(name)) {
        scene->view()->alpha = 1;
        scene->onDidEnter(eventFor(name, options));
    }
}

void SceneManager::finishLeaving(const std::string& name, const SceneOptions& options) {
    Scene* scene = getScene(name);
    if (!scene) return;
    scene->view()->removeSelf();
    // A left scene can be shown again, so a faded-out view gets its alpha back here.
    scene->view()->alpha = 1;
    scene->onDidExit(eventFor(name, options));
}

void SceneManager::hideOverlayNow(const SceneOptions& options, bool announce) {
    const std::string name = overlay_;
    Scene* scene = getScene(name);
    if (scene && announce) scene->onWillExit(eventFor(name, options));
    finishLeaving(name, options);
    modalBlocker_->removeSelf();
    overlay_.clear();
    destroy(name, options);
}

void SceneManager::startGoto(const Request& request) {
    // A name that leads nowhere changes nothing, not even the overlay.
    if (!sceneExists(request.name) && !isRegistered(request.name)) {
        log_.print("no scene named \"{}\"", request.name);
        return;
    }
    if (!overlay_.empty()) hideOverlayNow({});
    // Made before the current scene hears of leaving, so a factory that gives nothing leaves that
    // scene in place.
    if (!ensureCreated(request.name, request.options)) return;
    const std::string from = current_;
    if (!from.empty()) {
        if (Scene* leaving = getScene(from)) leaving->onWillExit(eventFor(from, request.options));
    }
    if (fades(request.options)) {
        // For a time of 600 the old view fades out over 300 and the new one in over 300. With no
        // scene to leave, the fade starts with the second part.
        const Millis half = request.options.time / 2;
        startFade(
            Fade{from, request.name, request.options, clock_.now(), half, from.empty(), false});
        if (from.empty()) beginEntering(request.name, request.options, false);
        return;
    }
    if (!from.empty()) finishLeaving(from, request.options);
    beginEntering(request.name, request.options, false);
    finishEntering(request.name, request.options);
}

void SceneManager::startShowOverlay(const Request& request) {
    // The shown overlay is destroyed, so showing the same name again makes a new scene.
    if (!overlay_.empty()) hideOverlayNow({});
    if (!ensureCreated(request.name, request.options)) return;
    beginEntering(request.name, request.options, true);
    if (fades(request.options)) {
        startFade(Fade{"", request.name, request.options, clock_.now(), request.options.time, true,
                       true});
        return;
    }
    finishEntering(request.name, request.options);
}

// Moves the fade on; true once it has finished. Scene callbacks may end the
// fade themselves (removeAll), so it is looked up again after each of them.
bool SceneManager::stepFade() {
    // A copy, because callbacks below may reset fade_ while its names are still needed.
    const Fade f = *fade_;
    // With a start of 1000 and a half of 300, p is 0.5 at 1150. A length of 0 counts as done,
    // which avoids dividing by it.
    const double p = f.half <= 0 ? 1.0
                                 : std::min(1.0, static_cast<double>(clock_.now() - f.start) /
                                                     static_cast<double>(f.half));
    if (!f.fadingIn) {
        if (Scene* leaving = getScene(f.from)) leaving->view()->alpha = 1 - p;
        if (p < 1) return false;
        if (f.overlay) {
            endFade();
            // onWillExit was sent when the fade began, so it is not announced again.
            hideOverlayNow(f.options, false);
            return true;
        }
        finishLeaving(f.from, f.options);
        if (!fade_) return true;
        if (f.to.empty()) {
            endFade();
            return true;
        }
        beginEntering(f.to, f.options, false);
        if (!fade_) return true;
        fade_->fadingIn = true;
        // The second half counts from now, so a late tick at the end of the first does not shorten
        // it.
        fade_->start = clock_.now();
        return false;
    }
    if (Scene* entering = getScene(f.to)) entering->view()->alpha = p;
    if (p < 1) return false;
    endFade();
    finishEntering(f.to, f.options);
    return true;
}

void SceneManager::update() {
    while (true) {
        if (fade_) {
            if (!stepFade()) return;
            continue;
        }
        if (requests_.empty()) return;
        // Taken off the queue before it is handled, so callbacks may add requests or clear them;
        // the loop then sees what they left.
        Request request = std::move(requests_.front());
        requests_.pop_front();
        switch (request.kind) {
            case RequestKind::Goto: startGoto(request); break;
            case RequestKind::ShowOverlay: startShowOverlay(request); break;
            case RequestKind::HideOverlay:
                if (overlay_.empty()) break;
                if (fades(request.options)) {
                    if (Scene* s = getScene(overlay_))
                        s->onWillExit(eventFor(overlay_, request.options));
                    // overlay_ stays set until stepFade() has finished, so the scene still counts
                    // as on screen.
                    startFade(Fade{overlay_, "", request.options, clock_.now(),
                                   request.options.time, false, true});
                } else {
                    hideOverlayNow(request.options);
                }
                break;
        }
    }
}

}  // namespace platform
