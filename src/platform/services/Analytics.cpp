#include "platform/services/Analytics.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace platform {

Analytics::Analytics(const Clock& clock, Log& log, std::filesystem::path logFile)
    : clock_(clock), log_(log), file_(std::move(logFile)) {}

// The key is a secret: it is neither kept nor written anywhere.
void Analytics::init(const std::string& applicationKey) {
    if (started_) return;
    started_ = true;
    key_ = applicationKey;
    log_.write("analytics started");
}

void Analytics::logEvent(const std::string& event, const nlohmann::json& params) {
    // A null value is what `{}` builds in nlohmann::json, so it means "no parameters".
    nlohmann::json object = params.is_object() ? params
                            : params.is_null() ? nlohmann::json::object()
                                               : nlohmann::json{{"value", params}};
    events_.push_back(AnalyticsRecord{event, std::move(object), clock_.now()});
    const AnalyticsRecord& record = events_.back();
    if (file_.empty()) return;

    const nlohmann::json line{
        {"event", record.event}, {"params", record.params}, {"time", record.time}};
    // Replace invalid UTF-8 instead of throwing: a bad name must not end the game.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !warnedWrite_) {
        warnedWrite_ = true;
        log_.print("analytics: cannot write {}; events are kept in memory only", file_.string());
    }
}

std::vector<std::string> Analytics::eventNames() const {
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const auto& record : events_) names.push_back(record.event);
    return names;
}

}  // namespace platform
