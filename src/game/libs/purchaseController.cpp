#include "libs/purchaseController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "App.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/services/Store.h"

namespace game {

std::optional<long long> DiamondPacks::diamondsIn(const std::string& productIdentifier) const {
    if (productIdentifier == five) return 5;
    if (productIdentifier == fifty) return 50;
    return std::nullopt;
}

// The five pack was registered under another name on Google Play.
DiamondPacks diamondPacks(bool isAndroid) {
    return {.five = isAndroid ? "com.quobrix.vellomire.five_diamond_pack"
                              : "com.quobrix.vellomire.five_diamonds_pack",
            .fifty = "com.quobrix.vellomire.fifty_diamond_pack"};
}

PurchaseController::PurchaseController(App& app)
    : app_(app), packs_(diamondPacks(app.host.IS_ANDROID)) {}

std::shared_ptr<PurchaseController> PurchaseController::create(App& app) {
    auto controller = std::shared_ptr<PurchaseController>(new PurchaseController(app));
    controller->start();
    return controller;
}

void PurchaseController::start() {
    platform::Store& store = app_.runtime.store();
    const auto stores = store.availableStores();
    // The store keeps its listener, and the answers it queued, past this controller's app.
    std::weak_ptr<PurchaseController> weak = weak_from_this();
    auto listener = [weak](const platform::StoreTransaction& transaction) {
        if (auto self = weak.lock()) self->onTransaction(transaction);
    };
    for (const char* name : {"apple", "google"}) {
        if (std::find(stores.begin(), stores.end(), name) != stores.end()) {
            hasStore_ = store.init(name, listener);
            return;
        }
    }
    app_.runtime.log().write("no stores available !");
}

void PurchaseController::purchase(const std::string& productIdentifier, PurchaseCallback callback) {
    pending_ = std::move(callback);
    platform::Store& store = app_.runtime.store();
    if (hasStore_ && store.isActive() && store.canMakePurchases()) {
        store.purchase(productIdentifier);
        return;
    }
    // Nothing will ever answer: fail now, but after the caller has finished
    // showing that the purchase is under way.
    std::weak_ptr<PurchaseController> weak = weak_from_this();
    app_.runtime.post([weak, productIdentifier] {
        if (auto self = weak.lock()) self->finishPending({productIdentifier, "failed"});
    });
}

void PurchaseController::onTransaction(const platform::StoreTransaction& transaction) {
    app_.runtime.log().print("store transaction {} for {}: {}", transaction.identifier,
                             transaction.productIdentifier, transaction.state);
    if (const auto diamonds = packs_.diamondsIn(transaction.productIdentifier)) {
        if (transaction.state == "purchased") changeDiamonds(*diamonds);
        if (transaction.state == "refunded") changeDiamonds(-*diamonds);
    }
    // Unfinished transactions come back at every start: finish even what we ignore.
    app_.runtime.store().finishTransaction(transaction);
    finishPending({transaction.productIdentifier, transaction.state});
}

void PurchaseController::finishPending(const PurchaseResult& result) {
    if (!pending_) return;
    // Forgotten first: the callback may start the next purchase.
    PurchaseCallback callback = std::move(pending_);
    pending_ = nullptr;
    callback(result);
}

void PurchaseController::changeDiamonds(long long amount) {
    Settings settings = app_.score->getSettings();
    const long long before = std::max(0LL, settings.balance());
    constexpr long long most = std::numeric_limits<long long>::max();
    const long long after =
        amount > 0 && before > most - amount ? most : std::max(0LL, before + amount);
    settings.nbDiamonds = after;
    // Shown only once saved: the player never sees diamonds the file does not hold.
    if (!app_.score->saveSettings(settings)) {
        app_.runtime.log().print("could not save a balance of {} diamonds", after);
        return;
    }
    app_.runtime.events().dispatchEvent(DiamondNumberChangedEvent(after));
}

PurchaseController& purchaseController(App& app) {
    if (!app.purchaseController) app.purchaseController = PurchaseController::create(app);
    return *app.purchaseController;
}

}  // namespace game
