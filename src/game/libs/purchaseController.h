#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace platform {
struct StoreTransaction;
}

namespace game {

struct App;

// "diamondNumberChanged" on the bus, once the new balance is saved.
struct DiamondNumberChangedEvent : platform::Event {
    explicit DiamondNumberChangedEvent(long long balance)
        : Event("diamondNumberChanged"), nbDiamonds(balance) {}
    long long nbDiamonds;
};

// How a purchase ended: the store's transaction state ("purchased", "failed",
// "cancelled", ...).
struct PurchaseResult {
    std::string productIdentifier;
    std::string state;
};

using PurchaseCallback = std::function<void(const PurchaseResult&)>;

// The diamond packs on sale and what each one is worth.
struct DiamondPacks {
    std::string five, fifty;
    // The diamonds a pack credits; nothing for a product that is not ours.
    std::optional<long long> diamondsIn(const std::string& productIdentifier) const;
};
DiamondPacks diamondPacks(bool isAndroid);

// Talks to the in-app store for the whole run: starts it once, credits what the
// player bought and takes back what was refunded, whoever is on screen.
class PurchaseController : public std::enable_shared_from_this<PurchaseController> {
public:
    // Starts the store: Apple's if the device has it, else Google's, else none.
    static std::shared_ptr<PurchaseController> create(App& app);
    PurchaseController(const PurchaseController&) = delete;
    PurchaseController& operator=(const PurchaseController&) = delete;

    const DiamondPacks& packs() const { return packs_; }
    bool hasStore() const { return hasStore_; }

    // Asks the store for the product; `callback` hears how it ended, and replaces
    // the one of a purchase still waiting. Without a store it fails on the next tick.
    void purchase(const std::string& productIdentifier, PurchaseCallback callback);

    // Adds to the saved balance (takes away when negative), never below 0, and
    // tells the new balance once it is saved.
    void changeDiamonds(long long amount);

private:
    explicit PurchaseController(App& app);
    void start();
    void onTransaction(const platform::StoreTransaction& transaction);
    void finishPending(const PurchaseResult& result);

    App& app_;
    const DiamondPacks packs_;
    bool hasStore_ = false;
    PurchaseCallback pending_;
};

// The app's purchase controller, made (and the store started) on first use.
PurchaseController& purchaseController(App& app);

}  // namespace game
