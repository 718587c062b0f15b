/*
 * Checks the fake store, which has to be started under an available name before it records
 * purchases or answers them. A test plays the shop's side with answer(), and the transaction
 * reaches the listener when the queue is drained. Purchases and answers are independent here: an
 * answer needs an active store but no earlier purchase.
 */
#include "platform/services/Store.h"

#include <memory>

#include <gtest/gtest.h>

#include "harness/Drain.h"

namespace platform {
namespace {

using harness::drain;

class FakeStoreTest : public ::testing::Test {
protected:
    TransactionListener listener() {
        return [this](const StoreTransaction& t) { heard.push_back(t); };
    }

    InputQueue queue;
    FakeStore store{queue};
    std::vector<StoreTransaction> heard;
};

TEST_F(FakeStoreTest, StartsOnlyAnAvailableStore) {
    // The fixture's store is built without a list of names, and then has "google" but not "apple".
    EXPECT_FALSE(store.init("apple", listener()));
    EXPECT_FALSE(store.init("", listener()));
    EXPECT_FALSE(store.isActive());
    EXPECT_FALSE(store.canMakePurchases());
    store.answer("coins100", "purchased");
    EXPECT_TRUE(queue.empty()) << "a refused init must not keep the listener";

    EXPECT_TRUE(store.init("google", listener()));
    EXPECT_TRUE(store.isActive());
    EXPECT_TRUE(store.canMakePurchases());
    EXPECT_EQ(store.activeStore(), "google");

    FakeStore both(queue, {"apple", "google"});
    EXPECT_TRUE(both.init("apple", listener()));
    EXPECT_EQ(both.activeStore(), "apple");
}

TEST_F(FakeStoreTest, PurchasesCountOnlyOnceActive) {
    store.purchase("coins100");
    EXPECT_TRUE(store.purchases().empty());
    store.init("google", listener());
    // The purchase made before init is not remembered and replayed, so this one is counted first.
    store.purchase("coins100");
    store.purchase("noAds");
    EXPECT_EQ(store.purchases(), (std::vector<std::string>{"coins100", "noAds"}));
}

TEST_F(FakeStoreTest, AnswersArriveAtTheNextTickWithCountingIdentifiers) {
    store.init("google", listener());
    store.answer("coins100", "purchased");
    store.answer("noAds", "failed", "card declined");
    EXPECT_TRUE(heard.empty());

    drain(queue);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].productIdentifier, "coins100");
    EXPECT_EQ(heard[0].state, "purchased");
    // Identifiers count up in the order the answers are given, across products and outcomes.
    EXPECT_EQ(heard[0].identifier, "T1");
    EXPECT_EQ(heard[0].errorString, "");
    EXPECT_EQ(heard[1].productIdentifier, "noAds");
    EXPECT_EQ(heard[1].state, "failed");
    EXPECT_EQ(heard[1].identifier, "T2");
    EXPECT_EQ(heard[1].errorString, "card declined");

    // The listener does not finish a transaction by itself; the failed one is finished here, and
    // T1 stays out of the list.
    store.finishTransaction(heard[1]);
    ASSERT_EQ(store.finished().size(), 1u);
    EXPECT_EQ(store.finished()[0].identifier, "T2");
}

TEST_F(FakeStoreTest, AnswerStillArrivesAfterTheStoreIsGone) {
    auto gone = std::make_unique<FakeStore>(queue);
    gone->init("google", listener());
    gone->answer("coins100", "restored");
    // Unlike a reachability change, an answer outlives its sender, so a queued transaction must
    // carry what it needs to reach the listener. The listener writes to the fixture, which is
    // still there.
    gone.reset();
    drain(queue);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, "restored");
}

}  // namespace
}  // namespace platform
