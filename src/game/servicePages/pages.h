#pragma once

#include <memory>
#include <string>

namespace game {

class PageHost;
class ServicePage;

// The pages of the game service, each opened by its web path (PageHost::open)
// or from another page.

// Every challenge, the newest first, a few to a page, and the way to a new one.
std::shared_ptr<ServicePage> makeChallengesPage(PageHost& host);
// The players' names, typed with the keyboard, and the challenge's mode.
std::shared_ptr<ServicePage> makeNewChallengePage(PageHost& host);
// One challenge: every player's turn side by side, whose turn is next or who won.
std::shared_ptr<ServicePage> makeChallengePage(PageHost& host, std::string challengeId);
// Both leaderboards' best ten, with a game for each.
std::shared_ptr<ServicePage> makeLeaderboardsPage(PageHost& host);
// The studio's page.
std::shared_ptr<ServicePage> makeDeveloperPage(PageHost& host);

}  // namespace game
