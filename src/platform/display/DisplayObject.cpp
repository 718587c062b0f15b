#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/Group.h"

namespace platform {

const char* toString(DisplayKind kind) {
    switch (kind) {
        case DisplayKind::Group: return "Group";
        case DisplayKind::Rect: return "Rect";
        case DisplayKind::RoundedRect: return "RoundedRect";
        case DisplayKind::Image: return "Image";
        case DisplayKind::Text: return "Text";
        case DisplayKind::Sprite: return "Sprite";
        case DisplayKind::Custom: return "Custom";
    }
    return "?";
}

void DisplayObject::removeSelf() {
    removed_ = true;
    // Last: the parent may hold the only reference, and this object goes with it.
    if (auto p = parent_.lock()) p->remove(*this);
}

bool DisplayObject::isInside(const Group& root) const {
    const DisplayObject* node = this;
    while (node) {
        if (node == &root) return true;
        auto p = node->parent_.lock();
        node = p.get();
    }
    return false;
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::translation(x, y) * Matrix::rotation(rotation) * Matrix::scaling(xScale, yScale);
}

Matrix DisplayObject::contentMatrix() const {
    Matrix m = localMatrix();
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        m = p->localMatrix() * m;
    }
    return m;
}

Point DisplayObject::contentToLocal(Point p) const {
    const Matrix m = contentMatrix();
    if (!m.invertible()) return {0, 0};
    return m.inverse().apply(p);
}

Bounds transformBounds(const Matrix& m, const Bounds& local) {
    Bounds out = Bounds::at(m.apply({local.xMin, local.yMin}));
    out.include(Bounds::at(m.apply({local.xMax, local.yMin})));
    out.include(Bounds::at(m.apply({local.xMin, local.yMax})));
    out.include(Bounds::at(m.apply({local.xMax, local.yMax})));
    return out;
}

Bounds DisplayObject::contentBounds() const {
    return transformBounds(contentMatrix(), localBounds());
}

bool DisplayObject::isEffectivelyVisible() const {
    for (const DisplayObject* node = this; node;) {
        if (!node->isVisible || node->alpha <= 0) return false;
        auto p = node->parent_.lock();
        node = p.get();
    }
    return true;
}

double DisplayObject::effectiveAlpha() const {
    double a = 1;
    for (const DisplayObject* node = this; node;) {
        a *= node->alpha;
        auto p = node->parent_.lock();
        node = p.get();
    }
    return a;
}

bool DisplayObject::addEventListener(const std::string& name, const Listener& listener) {
    if (!listeners_) listeners_ = std::make_unique<EventBus>();
    return listeners_->addEventListener(name, listener);
}

bool DisplayObject::removeEventListener(const std::string& name, const Listener& listener) {
    return listeners_ && listeners_->removeEventListener(name, listener);
}

bool DisplayObject::hasListeners(const std::string& name) const {
    return listeners_ && listeners_->listenerCount(name) > 0;
}

bool DisplayObject::dispatchEvent(const Event& event) {
    return listeners_ && listeners_->dispatchEvent(event);
}

}  // namespace platform
