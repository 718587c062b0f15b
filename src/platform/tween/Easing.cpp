/*
 * Evaluates each curve straight from its formula; both halves of InOutQuad give 0.5 at t = 0.5.
 */
#include "platform/tween/Easing.h"

namespace platform {

double ease(Easing easing, double t) {
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return -t * (t - 2);
        case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

}  // namespace platform
