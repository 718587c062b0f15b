/*
 * Shows a wooden panel, centred across the screen, with two texts and a picture on it.
 */
#include "App.h"
#include "configurations/uiConfiguration.h"
#include "platform/core/Runtime.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"
#include "servicePages/pages.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

// The studio's name and the game's title on one panel.
constexpr double kPanelY = 172, kPanelWidth = 390, kPanelHeight = 236;

class DeveloperPage : public ServicePage {
public:
    explicit DeveloperPage(PageHost& host) : ServicePage(host, host.app().ui().pages.developer) {}

private:
    void build() override {
        const double W = runtime().screen().contentWidth;
        pageParts::woodPanel(content(), W / 2, kPanelY, kPanelWidth, kPanelHeight);
        // Each string is both the key of the layout entry and the name of the display object, so
        // renaming one here needs the same change in the layout.
        for (const char* part : {"studioText", "gamePicture", "soonText"}) {
            add(table_.at(part))->display->name = part;
        }
    }
    // Nothing on this page acts on a click, so each one is reported as not handled.
    bool onAction(const ClickEvent&) override { return false; }
};

}  // namespace

std::shared_ptr<ServicePage> makeDeveloperPage(PageHost& host) {
    return std::make_shared<DeveloperPage>(host);
}

}  // namespace game
