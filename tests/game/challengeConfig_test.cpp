/*
 * Checks how readChallengeConfig turns an id sent as JSON into optional text. A string or whole
 * number comes back as text, while a fraction, boolean, null or array leaves the id empty and the
 * read still succeeds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "libs/challengeConfig.h"
#include "platform/core/Log.h"

namespace {

using nlohmann::json;

TEST(ChallengeConfig, AnIdIsItsTextOrAWholeNumberInDecimalAndNothingElse) {
    const struct {
        json sent;
        std::optional<std::string> read;
    } cases[] = {
        {"inst42", "inst42"},
        {"", ""},
        {42, "42"},
        {-7, "-7"},
        {9223372036854775807, "9223372036854775807"},
        // Beyond a signed 64-bit number: the digits as sent, not wrapped below zero.
        {9223372036854775808u, "9223372036854775808"},
        {18446744073709551615u, "18446744073709551615"},
        {2.5, std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.dump());
        // The same id is sent at both depths, so one read checks instanceId and configId together.
        // The whole config then goes in dumped, as text.
        const json config{{"id", c.sent}, {"config", {{"id", c.sent}}}};
        platform::Log log;
        const auto challenge = game::readChallengeConfig({{"config", config.dump()}}, log);
        ASSERT_TRUE(challenge);
        EXPECT_EQ(challenge->instanceId, c.read);
        EXPECT_EQ(challenge->configId, c.read);
    }
}

}  // namespace
