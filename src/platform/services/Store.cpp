/*
 * Records purchases and finished transactions for inspection, while answer builds a transaction
 * and posts it to the queue for the listener that a successful init has set.
 */
#include "platform/services/Store.h"

#include <algorithm>
#include <utility>

namespace platform {

bool FakeStore::init(const std::string& storeName, TransactionListener listener) {
    // An unlisted name changes nothing, so a store started earlier stays active with its listener.
    if (std::find(stores_.begin(), stores_.end(), storeName) == stores_.end()) return false;
    storeName_ = storeName;
    listener_ = std::move(listener);
    active_ = true;
    return true;
}

void FakeStore::purchase(const std::string& productIdentifier) {
    if (active_) purchases_.push_back(productIdentifier);
}

void FakeStore::finishTransaction(const StoreTransaction& transaction) {
    finished_.push_back(transaction);
}

void FakeStore::answer(const std::string& productIdentifier, const std::string& state,
                       const std::string& errorString) {
    if (!listener_) return;
    // Numbers advance past the listener check, so the first answer that gets through is "T1", the
    // next "T2".
    StoreTransaction transaction{productIdentifier, state, "T" + std::to_string(nextTransaction_++),
                                 errorString};
    // The work holds its own copies: the store may be gone by the next tick.
    queue_.post(
        [listener = listener_, transaction = std::move(transaction)] { listener(transaction); });
}

}  // namespace platform
