#pragma once

#include <string>

namespace game {

// One Scoreflex client: the pair the service issued and whether it is the sandbox one.
struct ScoreflexCredentials {
    std::string clientId;      // 40 lowercase hexadecimal characters
    std::string clientSecret;  // 64 lowercase hexadecimal characters; never logged
    bool sandbox = false;
};

// Credentials and hosts of the online services. The defaults are well-formed
// placeholders; a release build replaces them with the issued values.
struct ServiceSettings {
    ScoreflexCredentials production{
        .clientId = "0123456789abcdef0123456789abcdef01234567",
        .clientSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
        .sandbox = false};
    ScoreflexCredentials development{
        .clientId = "fedcba9876543210fedcba9876543210fedcba98",
        .clientSecret = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        .sandbox = true};
    std::string developerPageId = "1000000001";
    std::string developmentDeveloperPageId = "1000000002";
    // Analytics application keys: 20 uppercase letters and digits each.
    std::string analyticsKeyAndroid = "AAAA0000AAAA0000AAAA";
    std::string analyticsKeyIos = "BBBB1111BBBB1111BBBB";
    // The game service's host, watched for reachability.
    std::string reachabilityHost = "api.scoreflex.com";
};

}  // namespace game
