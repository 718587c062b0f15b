// The shop's domain: the diamond store, the share view, the continue dialog
// and the small status icons around them.
#include "draw/shop_parts.h"

namespace artgen {

void registerShop(Registry& registry) {
    shop::registerStore(registry);
    shop::registerShare(registry);
    shop::registerDialogs(registry);
}

}  // namespace artgen
