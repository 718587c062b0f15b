#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/sprite/SpriteLibrary.h"
#include "resourcesPreloader.h"

using game::ResourcesPreloader;

namespace {

struct PreloaderTest : ::testing::Test {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    ResourcesPreloader preloader{h.rt()};
};

TEST_F(PreloaderTest, PreloadCachesEveryListedSheetAndTheRepeatedNamesLastFactory) {
    std::vector<std::string> order;
    game::SpriteFactory seenByHero;
    preloader.registerModule("Hero", [&] {
        order.push_back("Hero");
        seenByHero = preloader.getSprite("assets.punishment.knight");
    });
    preloader.registerModule("Enemy", [&] { order.push_back("Enemy"); });
    preloader.registerModule("Enemy", [&] { order.push_back("Enemy again"); });  // replaces
    ASSERT_TRUE(preloader.preload());

    const auto& sprites = preloader.loadedResources()->sprites;
    const std::set<std::string_view> names(ResourcesPreloader::sheetList().begin(),
                                           ResourcesPreloader::sheetList().end());
    EXPECT_EQ(sprites.size(), names.size());
    EXPECT_EQ(names.size(), 23u);
    // Modules load after the sheets, once each, in list order.
    EXPECT_EQ(order, (std::vector<std::string>{"Enemy again", "Hero"}));
    // For a name listed twice, the cache keeps the factory made second, which is
    // also the one the sprite library now holds.
    const auto knight = preloader.getSprite("assets.punishment.knight");
    EXPECT_EQ(knight, sprites.at("assets.punishment.knight"));
    EXPECT_EQ(seenByHero, knight);
    EXPECT_EQ(h.rt().sprites().load("assets/punishment/knight"), knight);
    // A factory makes instances of the sheet's sets.
    auto sprite = h.rt().sprites().create(knight, "idleLeft");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sequence(), "idleLeft");
}

TEST_F(PreloaderTest, ASheetOffTheListIsLoadedOnceOnFirstAsk) {
    ASSERT_TRUE(preloader.preload());
    const auto life = preloader.getSprite("assets.environments.ingame.life");
    ASSERT_TRUE(life);
    EXPECT_EQ(preloader.getSprite("assets.environments.ingame.life"), life);
    EXPECT_EQ(life->sets().front().name, "idle");
}

TEST(Preloader, MissingSheetsStopTheStartAndAreNamed) {
    harness::TempDir empty;  // no game files here
    harness::Harness h{{.resourceDirectory = empty.path()}};
    ResourcesPreloader preloader{h.rt()};
    EXPECT_FALSE(preloader.getSprite("assets.effects.blast"));  // before preload: nothing
    h.rt().log().clear();
    EXPECT_FALSE(preloader.preload());
    const std::string expected = "the game cannot start: sprite sheet " + empty.path().string() +
                                 "/assets/characters/goblinTypeA1.json cannot be read";
    EXPECT_EQ(h.rt().log().lines(), std::vector<std::string>{expected});
    EXPECT_FALSE(preloader.getSprite("assets.effects.nothing"));
}

}  // namespace
