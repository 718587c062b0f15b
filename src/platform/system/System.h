#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace platform {

// What the device tells and does for the game: the millisecond clock, the
// documents directory, the preferred locale, opening a URL, ending the app.
class System {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    System(const Clock& clock, Log& log, std::filesystem::path documentsDirectory,
           std::filesystem::path resourceDirectory, std::string locale,
           std::function<void()> requestExit);

    // Milliseconds since the application started (virtual clock).
    Millis getTimer() const { return clock_.now(); }

    const std::filesystem::path& documentsDirectory() const { return documents_; }
    // A path inside the documents directory for a plain file name; empty for a
    // name that would leave the directory (separators, "..", absolute paths).
    std::filesystem::path pathForFile(const std::string& fileName) const;

    // Where the game's own files lie; "assets/..." paths start here.
    const std::filesystem::path& resourceDirectory() const { return resources_; }
    std::filesystem::path pathForResource(const std::string& relative) const {
        return resources_ / relative;
    }

    // Locale tag such as "fr_FR" (language, then region when known).
    const std::string& preferredLocale() const { return locale_; }

    // Opens http and https URLs in the browser; refuses any other scheme.
    bool openURL(const std::string& url);
    // Replaces the browser (tests record instead).
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Starts another copy of this program with these arguments, on its own: this
    // one neither waits for it nor ends with it (a replay watched in its own window).
    bool launchSelf(const std::vector<std::string>& arguments);
    // Replaces the launcher (tests record instead).
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    const std::vector<std::vector<std::string>>& launches() const { return launches_; }

    void requestExit() { requestExit_(); }

    // Device settings a phone honours; a desktop window has touches on and no status bar.
    void activateMultitouch() { multitouch_ = true; }
    bool isMultitouchActive() const { return multitouch_; }
    void hideStatusBar() { statusBarHidden_ = true; }
    bool isStatusBarHidden() const { return statusBarHidden_; }

private:
    const Clock& clock_;
    Log& log_;
    std::filesystem::path documents_;
    std::filesystem::path resources_;
    std::string locale_;
    std::function<void()> requestExit_;
    UrlOpener opener_;
    std::vector<std::string> opened_;
    Launcher launcher_;
    std::vector<std::vector<std::string>> launches_;
    bool multitouch_ = false;
    bool statusBarHidden_ = false;
};

}  // namespace platform
