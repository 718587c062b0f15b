#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputQueue.h"

namespace platform {

struct StoreTransaction {
    std::string productIdentifier;
    std::string state;  // "purchased", "restored", "cancelled", "failed"
    std::string identifier;
    std::string errorString;
};

using TransactionListener = std::function<void(const StoreTransaction&)>;

// The in-app store. Store names: "apple", "google".
class Store {
public:
    virtual ~Store() = default;
    virtual std::vector<std::string> availableStores() const = 0;
    // Starts the named store with its transaction listener; false when it cannot.
    virtual bool init(const std::string& storeName, TransactionListener listener) = 0;
    virtual bool isActive() const = 0;
    virtual bool canMakePurchases() const = 0;
    virtual void purchase(const std::string& productIdentifier) = 0;
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
};

// Desktop: there is no store.
class NoStore : public Store {
public:
    std::vector<std::string> availableStores() const override { return {}; }
    bool init(const std::string&, TransactionListener) override { return false; }
    bool isActive() const override { return false; }
    bool canMakePurchases() const override { return false; }
    void purchase(const std::string&) override {}
    void finishTransaction(const StoreTransaction&) override {}
};

// A store that tests script: it records purchases and answers when told,
// delivering the answer on the event thread at the next tick.
class FakeStore : public Store {
public:
    explicit FakeStore(InputQueue& queue, std::vector<std::string> stores = {"google"})
        : queue_(queue), stores_(std::move(stores)) {}

    std::vector<std::string> availableStores() const override { return stores_; }
    bool init(const std::string& storeName, TransactionListener listener) override;
    bool isActive() const override { return active_; }
    bool canMakePurchases() const override { return active_ && canPurchase_; }
    void purchase(const std::string& productIdentifier) override;
    void finishTransaction(const StoreTransaction& transaction) override;

    void setCanMakePurchases(bool can) { canPurchase_ = can; }
    // Answers with a transaction in `state` for the product (queued to the next tick).
    void answer(const std::string& productIdentifier, const std::string& state,
                const std::string& errorString = "");

    const std::string& activeStore() const { return storeName_; }
    const std::vector<std::string>& purchases() const { return purchases_; }
    const std::vector<StoreTransaction>& finished() const { return finished_; }

private:
    InputQueue& queue_;
    std::vector<std::string> stores_;
    std::string storeName_;
    TransactionListener listener_;
    bool active_ = false;
    bool canPurchase_ = true;
    int nextTransaction_ = 1;
    std::vector<std::string> purchases_;
    std::vector<StoreTransaction> finished_;
};

}  // namespace platform
