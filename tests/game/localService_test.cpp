// The desktop's own game service keeps the player's gifts as a remote one
// would: the first-run diamonds and the share reward come once, however often
// the game starts again or its settings file goes.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/support/LocalServiceRun.h"
#include "harness/TempDir.h"
#include "libs/shareView.h"
#include "platform/system/System.h"

namespace game {
namespace {

using testing::LocalServiceRun;

constexpr double kShareX = 480 - 40, kShareY = 320 - 45;

TEST(LocalService, TheFirstRunGiftArrivesOnce) {
    harness::TempDir documents;
    {
        LocalServiceRun run(documents.path());
        // The menu made the settings before the service answered: the next load gives the gift.
        EXPECT_EQ(run.app->gameConfiguration.runtimeVariables.giveDiamond, true);
        EXPECT_EQ(run.settings().nbDiamonds, 3);
        EXPECT_TRUE(run.service().stored("diamondReceived"));
        EXPECT_EQ(run.settings().nbDiamonds, 3);
    }
    {
        LocalServiceRun restarted(documents.path());
        EXPECT_EQ(restarted.app->gameConfiguration.runtimeVariables.giveDiamond, false);
        EXPECT_EQ(restarted.settings().nbDiamonds, 3);
    }
    // A fresh install on this machine: the service still holds the marker.
    std::filesystem::remove(documents.path() / Score::fileName);
    LocalServiceRun reinstalled(documents.path());
    EXPECT_EQ(reinstalled.settings().nbDiamonds, 0);
}

TEST(LocalService, TheShareRewardArrivesOnceAndTheShareOpensInTheBrowser) {
    harness::TempDir documents;
    long long rewarded = 0;
    {
        LocalServiceRun run(documents.path());
        const long long before = run.settings().balance();
        run.h.tap(kShareX, kShareY);
        run.tapOn("facebookShareButton");
        run.h.advance(1500);
        rewarded = run.settings().balance();
        EXPECT_EQ(rewarded, before + GameConfiguration::nbDiamondRewardShare);
        EXPECT_TRUE(run.service().stored("shareDiamondReceived"));
        ASSERT_EQ(run.h.rt().system().openedUrls().size(), 1u);
        EXPECT_TRUE(run.h.rt().system().openedUrls()[0].starts_with(
            "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fwww.facebook.com%2F"));
        run.h.pressBack();
    }
    // A fresh install: the share flag comes back from the service, and sharing
    // again gives nothing.
    std::filesystem::remove(documents.path() / Score::fileName);
    LocalServiceRun reinstalled(documents.path());
    EXPECT_EQ(reinstalled.settings().hasShared, true);
    const long long before = reinstalled.settings().balance();
    reinstalled.h.tap(kShareX, kShareY);
    EXPECT_FALSE(reinstalled.shown("shareRewardText"));
    reinstalled.tapOn("facebookShareButton");
    reinstalled.h.advance(1500);
    EXPECT_EQ(reinstalled.settings().balance(), before);
    EXPECT_EQ(reinstalled.h.rt().system().openedUrls().size(), 1u);
    reinstalled.h.pressBack();
}

}  // namespace
}  // namespace game
