/*
 * Checks the host that answers the game's plug-in calls from a local service, going in through
 * call() and coming out through callbacks, plug-in events, page requests and an opened URL. Api
 * answers and events are held back until the next tick, so tests make a call, confirm that nothing
 * has come yet, tick once and then look. The return value of call() comes at once, with 0 for a
 * call that was taken and -1 for one that was not. Some tests also reach past the host into its
 * service to set up challenges or inspect the boards.
 */
#include "platform/services/LocalServiceHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/Harness.h"
#include "platform/system/System.h"

namespace platform {
namespace {

using nlohmann::json;

// The pages as the host asks for them; only the paths in `known` exist.
struct RecordedPages : ServicePages {
    std::vector<std::string> asked;
    // A path listed here opens; the view test relies on others being refused.
    std::vector<std::string> known{"/web/challenges"};
    std::vector<std::pair<std::string, Rank>> rankboxes;
    int hides = 0;

    bool open(const std::string& path) override {
        asked.push_back(path);
        // The answer decides what the host returns for a view call, so a recorder that said yes to
        // every path would hide the failing case.
        return std::find(known.begin(), known.end(), path) != known.end();
    }
    void showRankbox(const std::string& board, Rank rank) override {
        rankboxes.emplace_back(board, rank);
    }
    void hideRankbox() override { ++hides; }
    void closeAll() override {}
};

class LocalServiceHostTest : public ::testing::Test {
protected:
    // Declared before the host, which is built from its runtime and so must be destroyed first.
    harness::Harness h;
    // The clock stands at the epoch and the seed is fixed, so dates and event contents can be
    // compared literally.
    LocalServiceHost host{h.rt(),
                          {.wallClock = [] { return std::chrono::system_clock::time_point{}; },
                           .newSeed = [] { return 4242LL; }}};
    RecordedPages pages;
    std::vector<std::pair<std::string, json>> heard;

    // The host gets a plain pointer to the fixture's recorder; a test may replace it with null.
    void SetUp() override { host.setPages(&pages); }

    // Every plug-in event of these names, in the order they come.
    void listen(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto listener = makeListener([this](const Event& e) {
                // The cast result is used unchecked, so listen() is meant for names that arrive as
                // plug-in events.
                heard.emplace_back(e.name, e.as<PluginEvent>()->fields);
                return false;
            });
            h.rt().events().addEventListener(name, listener);
            // The handles are kept for the whole test, alongside the fixture that the listeners
            // write into.
            listeners_.push_back(std::move(listener));
        }
    }
    // What the callback of one api request gets, after the tick it comes at.
    json api(const std::string& method, const std::string& path, const json& params) {
        // The callback writes to this local by reference, so the answer has to come during the
        // single tick below and not after the method returns.
        std::optional<json> answer;
        EXPECT_EQ(host.call("scoreflex", "api", json::array({method, path, params}),
                            [&answer](const json& event) { answer = event; }),
                  0);
        EXPECT_FALSE(answer) << "answered before the next tick";
        h.ticks(1);
        EXPECT_TRUE(answer);
        // Without an answer the test has already been marked as failed; a null value lets it go on
        // without reading an empty optional.
        return answer.value_or(json());
    }

private:
    std::vector<Listener> listeners_;
};

TEST_F(LocalServiceHostTest, IsANativeHostThatIsReadyAndReachableTheTickAfterItStarts) {
    listen({"scoreflexInitialized", "scoreflexConnectivityChanged"});
    EXPECT_TRUE(host.isNative());
    EXPECT_EQ(host.call("scoreflex", "initialize", json::array({"id", "secret", false})), 0);
    EXPECT_TRUE(heard.empty());
    h.ticks(1);
    ASSERT_EQ(heard.size(), 2u);
    // Connectivity is announced before the host says it is initialized, and its state is the text
    // "true", not a boolean.
    EXPECT_EQ(heard[0],
              (std::pair<std::string, json>{"scoreflexConnectivityChanged", {{"state", "true"}}}));
    EXPECT_EQ(heard[1].first, "scoreflexInitialized");
    for (const char* quiet :
         {"preload", "freePreloadedResource", "registerForPushNotification", "checkNotification"}) {
        // These operations have nothing to show here, but must still be accepted so the game does
        // not take them for failures.
        EXPECT_EQ(host.call("scoreflex", quiet, json::array({"/web/challenges"})), 0) << quiet;
    }
    // An unknown operation of a known plug-in and a call to a plug-in the host does not have both
    // give -1.
    EXPECT_EQ(host.call("scoreflex", "teleport", json::array()), -1);
    EXPECT_EQ(host.call("adutils", "show", json::array()), -1);
}

TEST_F(LocalServiceHostTest, AGetFindsWhatAnEventualPostStored) {
    const json flag{{"body", "{given:true}"}, {"contentType", "application/json"}};
    for (const char* key : {"/storage/diamondReceived", "/storage/shareDiamondReceived"}) {
        // A key that was never stored is no error: the answer is an empty object without a
        // response member.
        EXPECT_EQ(api("get", key, json::object()), json::object()) << key;
        EXPECT_TRUE(api("posteventually", key, flag).contains("response")) << key;
        // The body comes back as the same text, not parsed into an object.
        EXPECT_EQ(api("get", key, json::object()), (json{{"response", "{given:true}"}})) << key;
    }
    // The game writes the method in either case.
    EXPECT_TRUE(api("postEventually", "/storage/other", flag).contains("response"));
    // Unlike a missing key, an unknown path and an unsupported method are answered with an error
    // member. The call itself still returns 0, as api() checks.
    EXPECT_TRUE(api("get", "/nowhere", json::object()).contains("error"));
    EXPECT_TRUE(api("delete", "/storage/other", json::object()).contains("error"));
}

TEST_F(LocalServiceHostTest, ScoresGoToTheirBoardsAndATurnsScoreCarriesItsPlayer) {
    const Challenge* challenge = host.service().createChallenge({"Anna", "Bob"}, "hotseat");
    const std::string turns = "/challenges/instances/" + challenge->id + "/turns";
    const json turn =
        api("postEventually", turns, {{"body", {{"score", 1500}, {"playingTime", 61000}}}});
    // The turn names the player who made it; with Bob still to come the challenge is not finished.
    EXPECT_EQ(turn, (json{{"response", {{"player", "Anna"}, {"finished", false}}}}));
    // This is the score of the turn just posted, sent without a name. The board checks below find
    // it under Anna.
    EXPECT_EQ(api("postEventually", "/scores/global", {{"score", 1500}}),
              (json{{"response", {{"rank", 1}, {"of", 1}}}}));
    // The body may come as JSON text too.
    api("postEventually", turns, {{"body", R"({"score": 800})"}});
    // Bob's 800 was the second and last turn, so a third is refused and the challenge stays
    // finished.
    EXPECT_TRUE(api("postEventually", turns, {{"body", {{"score", 5}}}}).contains("error"));
    EXPECT_TRUE(host.service().challenge(challenge->id)->isFinished());
    EXPECT_EQ(host.service().challenge(challenge->id)->turns[0].playingTime, 61000);

    // A game of no challenge names nobody.
    EXPECT_EQ(host.call("scoreflex", "submitScoreAndShowRankbox",
                        json::array({"global", {{"score", "2000"}}, 1})),
              0);
    api("postEventually", "/scores/globalBlitz", {{"score", 40}});
    const auto& global = host.service().leaderboard("global");
    // The 2000 and Anna's 1500. The turns themselves added nothing to the board, or Bob's 800
    // would be here too.
    ASSERT_EQ(global.size(), 2u);
    // The score was sent as the text "2000" and is stored as a number.
    EXPECT_EQ(global[0].score, 2000);
    EXPECT_EQ(global[0].player, "");
    EXPECT_EQ(global[1].player, "Anna");
    EXPECT_EQ(global[0].date, "1970-01-01T00:00:00Z");
    EXPECT_EQ(host.service().leaderboard("globalBlitz").size(), 1u);
    ASSERT_EQ(pages.rankboxes.size(), 1u);
    EXPECT_EQ(pages.rankboxes[0].first, "global");
    // The rankbox gets the place the score has just won: first of the two on this board, with the
    // other board not counted.
    EXPECT_EQ(pages.rankboxes[0].second.rank, 1u);
    EXPECT_EQ(pages.rankboxes[0].second.of, 2u);
    EXPECT_EQ(host.call("scoreflex", "hideRankbox", json::array()), 0);
    EXPECT_EQ(pages.hides, 1);
    // Text that is no number fails the call outright.
    EXPECT_EQ(host.call("scoreflex", "submitScoreAndShowRankbox",
                        json::array({"global", {{"score", "lots"}}, 1})),
              -1);
}

TEST_F(LocalServiceHostTest, ViewAsksThePagesAndSaysWhenThereIsNone) {
    EXPECT_EQ(
        host.call("scoreflex", "view", json::array({"/web/challenges", json::object(), true})), 0);
    EXPECT_EQ(host.call("scoreflex", "view", json::array({"/web/elsewhere", json::object(), true})),
              -1);
    // The host asks for the unknown path as well; it is the pages that decide, not a list in the
    // host.
    EXPECT_EQ(pages.asked, (std::vector<std::string>{"/web/challenges", "/web/elsewhere"}));
    EXPECT_EQ(h.rt().log().lines().back(), "game service: no page for /web/elsewhere");
    // With no pages set, even a path that opened before gives -1.
    host.setPages(nullptr);
    EXPECT_EQ(
        host.call("scoreflex", "view", json::array({"/web/challenges", json::object(), true})), -1);
}

TEST_F(LocalServiceHostTest, PagesStartGamesAsTheServicesEventsWould) {
    listen({"scoreflexStartChallenge", "scoreflexPlayLevel"});
    const Challenge* challenge = host.service().createChallenge({"Anna", "Bob"}, "blitz");
    host.playTurn(*challenge);
    host.playLeaderboard("globalBlitz");
    // Both requests are queued, so a page that starts a game gets control back before the game
    // hears of it.
    EXPECT_TRUE(heard.empty());
    h.ticks(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "scoreflexStartChallenge");
    // The config field holds JSON as text, so it is parsed before comparing. It carries the id and
    // seed of the challenge, with the configuration id one level down.
    EXPECT_EQ(json::parse(heard[0].second.at("config").get<std::string>()),
              (json{{"id", challenge->id}, {"seed", 4242}, {"config", {{"id", "blitz"}}}}));
    EXPECT_EQ(heard[1], (std::pair<std::string, json>{"scoreflexPlayLevel",
                                                      {{"leaderboardId", "globalBlitz"}}}));
}

TEST_F(LocalServiceHostTest, SharingOpensTheSharePageInTheBrowser) {
    EXPECT_EQ(host.call("facebook", "share",
                        json::array({"https://www.facebook.com/QuobrixGameStudio", "", "Vellomire",
                                     " I just scored 1200 points in Vellomire! Beat that!"})),
              0);
    ASSERT_EQ(h.rt().system().openedUrls().size(), 1u);
    // The first argument becomes u and the fourth becomes quote, both percent-encoded: the leading
    // space turns into %20 and each exclamation mark into %21. The other two arguments leave no
    // trace in the address.
    EXPECT_EQ(h.rt().system().openedUrls()[0],
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fwww.facebook.com%"
              "2FQuobrixGameStudio&quote=%20I%20just%20scored%201200%20points%20in%20Vellomire%"
              "21%20Beat%20that%21");
    // Without a link to share the call fails.
    EXPECT_EQ(host.call("facebook", "share", json::array()), -1);
}

}  // namespace
}  // namespace platform
