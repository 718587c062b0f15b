/*
 * Ties the application's shared objects to the runtime: construction sets up little more than the
 * replay keeper, and most owned pointers stay null until start-up fills them. Destruction first
 * cuts the runtime's ways back into the app. In between, the screen layouts are built on demand
 * and cached.
 */
#include "App.h"

#include "configurations/uiConfiguration.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Explosion.h"
#include "libs/nativeLibraries.h"
#include "libs/random.h"
#include "libs/score.h"
#include "libs/uiObjects.h"
#include "replay/replayKeeper.h"
#include "platform/core/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/services/Reachability.h"
#include "resourcesPreloader.h"
#include "servicePages/pageHost.h"

namespace game {

// The replay keeper receives an App still under construction: members declared after it, such as
// the listeners, do not exist yet, so its constructor must not reach for them.
App::App(platform::Runtime& rt, HostFlags hostFlags, ServiceSettings settings)
    : runtime(rt),
      host(hostFlags),
      serviceSettings(std::move(settings)),
      analytics(rt.analytics()),
      replays(std::make_unique<ReplayKeeper>(*this)) {}

// This body runs before any member is destroyed, so the handlers are removed while the objects
// they may use still exist.
App::~App() {
    for (const auto& [name, listener] : listeners) {
        runtime.events().removeEventListener(name, listener);
    }
    runtime.reachability().stop();
}

const UiConfiguration& App::ui() {
    const platform::Screen& screen = runtime.screen();
    // Only the origins are compared, so a new language alone causes no rebuild. A rebuild destroys
    // the old layout, so references from earlier calls must not be kept across a resize.
    if (!ui_ || ui_->Ox != screen.originX || ui_->Oy != screen.originY) {
        ui_ = std::make_unique<UiConfiguration>(
            createUiConfiguration([this](std::string_view key) { return text.gettext(key); },
                                  [this](std::string_view singular, std::string_view plural,
                                         long n) { return text.ngettext(singular, plural, n); },
                                  screen, host.IS_ANDROID));
    }
    return *ui_;
}

}  // namespace game
