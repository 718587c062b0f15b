#pragma once

namespace platform {

// How the lines of a text sit in its box.
enum class TextAlign { Left, Center, Right };

}  // namespace platform
