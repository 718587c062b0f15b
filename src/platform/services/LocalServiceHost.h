#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/LocalGameService.h"
#include "platform/services/NativeBridge.h"

namespace platform {

class Runtime;

// What the local host leaves to the application: its pages and its rank box,
// drawn in the application's own style over whatever is on screen.
class ServicePages {
public:
    virtual ~ServicePages() = default;
    // Shows the page of a web path ("/web/challenges", ...); false for a path it
    // has no page for.
    virtual bool open(const std::string& path) = 0;
    // A score was just posted to `board`; `rank` says where it stands.
    virtual void showRankbox(const std::string& board, Rank rank) = 0;
    virtual void hideRankbox() = 0;
    // Every page goes (a game is about to start from one).
    virtual void closeAll() = 0;
};

struct LocalServiceHostDef {
    LocalGameServiceDef::WallClock wallClock;
    std::function<long long()> newSeed;
};

// A native host of our own on a machine without the outside service: the game
// service plug-in ("scoreflex") kept in one file of the documents folder, and
// sharing ("facebook") through the browser. It counts as reachable while it
// runs and never opens a connection. Like a real host's, its callbacks and
// events arrive at the next tick.
class LocalServiceHost : public NativeBridge {
public:
    explicit LocalServiceHost(Runtime& runtime, LocalServiceHostDef def = {});

    bool isNative() const override { return true; }
    int call(const std::string& plugin, const std::string& operation, const nlohmann::json& args,
             PluginCallback callback = {}) override;

    // The application's pages; none until it gives them, and none once it has gone.
    void setPages(ServicePages* pages) { pages_ = pages; }
    // Judges a challenge turn before it counts: its instance, its score and the
    // replay of the game that made it; the reason for a refusal, nothing to accept.
    // Without one, turns count as posted.
    using TurnCheck = std::function<std::optional<std::string>(
        const std::string& instanceId, long long score, std::string_view replay)>;
    void setTurnCheck(TurnCheck check) { turnCheck_ = std::move(check); }

    LocalGameService& service() { return service_; }
    const LocalGameService& service() const { return service_; }

    // What a person chooses on the pages, told as the service's events would tell it.
    // The next turn of the challenge: "scoreflexStartChallenge" with its config.
    void playTurn(const Challenge& challenge);
    // A game for the leaderboard: "scoreflexPlayLevel".
    void playLeaderboard(const std::string& board);

    // The browser page that shares `link` with `message`.
    static std::string shareUrl(std::string_view link, std::string_view message);

private:
    TurnCheck turnCheck_;
    int scoreflex(const std::string& operation, const nlohmann::json& args,
                  PluginCallback callback);
    // The answer of an `api` request, as its callback receives it.
    nlohmann::json api(const std::string& method, const std::string& path,
                       const nlohmann::json& params);
    nlohmann::json postTurn(const std::string& id, const nlohmann::json& params);
    void answer(PluginCallback callback, nlohmann::json event);
    void postEvent(const std::string& name, nlohmann::json fields);

    Runtime& runtime_;
    LocalGameService service_;
    ServicePages* pages_ = nullptr;
    // The player of the turn just posted: the turn's score on the leaderboard,
    // which the game posts next, carries that name.
    std::optional<std::string> turnPlayer_;
};

}  // namespace platform
