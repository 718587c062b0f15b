#pragma once

#include <memory>

namespace platform {

// Whether the keyboard is typing text (a name in a field) rather than pressing
// keys: on while any token from begin() lives, so two fields that overlap in
// time cannot switch it off under each other. The window follows it (SDL's text
// input); while it is on, Backspace edits instead of going back.
class TextEntry {
public:
    std::shared_ptr<void> begin() { return tokens_; }
    bool isActive() const { return tokens_.use_count() > 1; }

private:
    // Each token shares this; it alone is held while nothing types.
    std::shared_ptr<int> tokens_ = std::make_shared<int>(0);
};

}  // namespace platform
