#pragma once

namespace platform {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad };

// Maps progress 0..1 to eased progress 0..1.
double ease(Easing easing, double t);

}  // namespace platform
