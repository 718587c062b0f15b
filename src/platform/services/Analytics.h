#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace platform {

struct AnalyticsRecord {
    std::string event;
    nlohmann::json params;  // an object, possibly empty
    Millis time;
};

// Named events, appended as one JSON object per line to a file in the
// documents directory and kept in memory.
class Analytics {
public:
    Analytics(const Clock& clock, Log& log, std::filesystem::path logFile);

    // Starts the service with the application key. The key is never written out.
    void init(const std::string& applicationKey);
    bool isStarted() const { return started_; }
    // The key the service was started with (kept in memory only).
    const std::string& applicationKey() const { return key_; }

    void logEvent(const std::string& event,
                  const nlohmann::json& params = nlohmann::json::object());

    const std::vector<AnalyticsRecord>& events() const { return events_; }
    // Names of the recorded events in order (convenient in tests).
    std::vector<std::string> eventNames() const;
    const std::filesystem::path& logFile() const { return file_; }

private:
    const Clock& clock_;
    Log& log_;
    std::filesystem::path file_;
    bool started_ = false;
    std::string key_;
    bool warnedWrite_ = false;
    std::vector<AnalyticsRecord> events_;
};

}  // namespace platform
