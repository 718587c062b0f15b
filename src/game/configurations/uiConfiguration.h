#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "configurations/pageLayouts.h"
#include "libs/uiTools.h"

namespace platform {
struct Screen;
}

namespace game {

// A counted message in the player's language, the form picked for `n`; its "%d" stays.
using NGetText =
    std::function<std::string(std::string_view singular, std::string_view plural, long n)>;

// The layouts of the menus and dialogs, for the content area of the given screen.
struct UiConfiguration {
    Layout home, optionDialog, pauseDialog, endGameScene, endGame, worldSelection, store,
        storeContent, share;
    // The word under the end screen's watch button.
    LayoutEntry watchBestText;
    // The game service's pages on a desktop of its own.
    PageLayouts pages;
    // The screen's left and top edges on the content area.
    double Ox = 0, Oy = 0;
};

UiConfiguration createUiConfiguration(const GetText& gettext, const NGetText& ngettext,
                                      const platform::Screen& screen, bool isAndroid);

}  // namespace game
