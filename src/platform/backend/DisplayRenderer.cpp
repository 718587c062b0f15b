#include "platform/backend/DisplayRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backend/Outline.h"
#include "platform/core/Log.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextEngine.h"

namespace platform {
namespace {

// Text textures unused for this many frames are let go.
constexpr std::uint64_t kTextKeepFrames = 90;

Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// A group's clip in drawable pixels, within the clip already in force; nothing
// when they do not meet. A turned group clips to the box around its rectangle.
std::optional<SDL_Rect> clipInPixels(SDL_Renderer* renderer, const Bounds& clip, const Matrix& m) {
    const Bounds b = transformBounds(m, clip);
    const int x0 = static_cast<int>(std::lround(b.xMin)),
              y0 = static_cast<int>(std::lround(b.yMin));
    SDL_Rect rect{x0, y0, static_cast<int>(std::lround(b.xMax)) - x0,
                  static_cast<int>(std::lround(b.yMax)) - y0};
    if (rect.w <= 0 || rect.h <= 0) return std::nullopt;
    if (!SDL_RenderIsClipEnabled(renderer)) return rect;
    SDL_Rect outer{}, both{};
    SDL_RenderGetClipRect(renderer, &outer);
    if (!SDL_IntersectRect(&outer, &rect, &both)) return std::nullopt;
    return both;
}

}  // namespace

SDL_Color vertexColor(const Color& color, double alpha) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

DisplayRenderer::DisplayRenderer(SDL_Renderer* renderer, Log& log,
                                 std::filesystem::path resourceRoot, const TextEngine* text)
    : renderer_(renderer),
      log_(log),
      textures_(renderer, log, std::move(resourceRoot)),
      text_(text) {}

DisplayRenderer::~DisplayRenderer() {
    for (auto& [key, entry] : textTextures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

void DisplayRenderer::draw(const DisplayObject& root, const Letterbox& box) {
    box_ = box;
    ++frame_;
    triangles_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The root's own transform is the stage's: identity in practice, kept for tests.
    drawObject(root, box.contentToPixels(), 1);
    flush();
    dropUnusedText();
}

void DisplayRenderer::drawObject(const DisplayObject& object, const Matrix& parent,
                                 double parentAlpha) {
    if (!object.isVisible) return;
    const double alpha = parentAlpha * std::clamp(object.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    const Matrix m = parent * object.localMatrix();
    switch (object.kind()) {
        case DisplayKind::Group: {
            const auto& group = static_cast<const Group&>(object);
            if (!group.clip) {
                for (const auto& child : group.children()) drawObject(*child, m, alpha);
                break;
            }
            const auto rect = clipInPixels(renderer_, *group.clip, m);
            if (!rect) break;  // nothing of it can show
            SDL_Rect outer{};
            const bool hadOuter = SDL_RenderIsClipEnabled(renderer_);
            if (hadOuter) SDL_RenderGetClipRect(renderer_, &outer);
            // The batch so far belongs to the clip it was made under.
            flush();
            SDL_RenderSetClipRect(renderer_, &*rect);
            for (const auto& child : group.children()) drawObject(*child, m, alpha);
            flush();
            SDL_RenderSetClipRect(renderer_, hadOuter ? &outer : nullptr);
            break;
        }
        case DisplayKind::Rect:
        case DisplayKind::RoundedRect: drawRect(static_cast<const Rect&>(object), m, alpha); break;
        case DisplayKind::Image: drawImage(static_cast<const Image&>(object), m, alpha); break;
        case DisplayKind::Sprite: drawSprite(static_cast<const Sprite&>(object), m, alpha); break;
        case DisplayKind::Text: drawText(static_cast<const Text&>(object), m, alpha); break;
        case DisplayKind::Custom: break;
    }
}

void DisplayRenderer::drawRect(const Rect& rect, const Matrix& m, double alpha) {
    const Bounds local = rect.localBounds();
    double radius = 0;
    if (rect.kind() == DisplayKind::RoundedRect) {
        radius = static_cast<const RoundedRect&>(rect).cornerRadius;
    }
    // Enough arc segments for the corner's size on screen.
    const double pixelScale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const int segments = radius > 0 ? arcSegments(radius * pixelScale) : 1;
    if (rect.fill.a > 0)
        fan(roundedOutline(local, radius, 0, segments), m, vertexColor(rect.fill, alpha));
    if (rect.stroke && rect.strokeWidth > 0 && rect.stroke->a > 0) {
        const double half = rect.strokeWidth / 2;
        band(roundedOutline(local, radius, -half, segments),
             roundedOutline(local, radius, half, segments), m, vertexColor(*rect.stroke, alpha));
    }
}

void DisplayRenderer::drawImage(const Image& image, const Matrix& m, double alpha) {
    SDL_Texture* texture = textures_.image(image.path, box_.scale);
    if (!texture) return;
    quad(texture, image.localBounds(), {0, 0, 1, 1}, m, vertexColor({}, alpha));
}

void DisplayRenderer::drawSprite(const Sprite& sprite, const Matrix& m, double alpha) {
    SDL_Texture* texture = textures_.file(sprite.sheetPath);
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return;
    const SpriteFrame& f = sprite.frame();
    const Bounds uv{f.x / w, f.y / h, (f.x + f.width) / w, (f.y + f.height) / h};
    quad(texture, sprite.pictureBounds(), uv, m, vertexColor({}, alpha));
}

void DisplayRenderer::drawText(const Text& text, const Matrix& m, double alpha) {
    if (!text_ || text.text().empty()) return;
    // Rasterised at the screen's scale so that glyphs stay sharp on dense screens.
    const double scale = std::round(box_.scale * 100) / 100;
    TextKey key{text.text(), text.font, text.fontSize, text.wrapWidth, static_cast<int>(text.align),
                scale};
    auto it = textTextures_.find(key);
    if (it == textTextures_.end()) {
        TextTexture entry;
        const TextStyle style{text.font, text.fontSize, text.wrapWidth, text.align};
        if (auto surface = text_->render(text.text(), style, scale)) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = textTextures_.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = frame_;
    if (!it->second.texture) return;
    const Bounds box = text.localBounds();
    const Bounds local{box.xMin, box.yMin, box.xMin + it->second.width / scale,
                       box.yMin + it->second.height / scale};
    quad(it->second.texture, local, {0, 0, 1, 1}, m, vertexColor(text.color, alpha));
}

void DisplayRenderer::dropUnusedText() {
    for (auto it = textTextures_.begin(); it != textTextures_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

void DisplayRenderer::quad(SDL_Texture* texture, const Bounds& local, const Bounds& uv,
                           const Matrix& m, SDL_Color color) {
    use(texture);
    const int a = vertex(m, {local.xMin, local.yMin}, color, uv.xMin, uv.yMin);
    const int b = vertex(m, {local.xMax, local.yMin}, color, uv.xMax, uv.yMin);
    const int c = vertex(m, {local.xMax, local.yMax}, color, uv.xMax, uv.yMax);
    const int d = vertex(m, {local.xMin, local.yMax}, color, uv.xMin, uv.yMax);
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void DisplayRenderer::fan(const std::vector<Point>& outline, const Matrix& m, SDL_Color color) {
    if (outline.size() < 3) return;
    use(nullptr);
    const int first = vertex(m, outline[0], color);
    int previous = vertex(m, outline[1], color);
    for (std::size_t i = 2; i < outline.size(); ++i) {
        const int next = vertex(m, outline[i], color);
        indices_.insert(indices_.end(), {first, previous, next});
        previous = next;
    }
}

void DisplayRenderer::band(const std::vector<Point>& outer, const std::vector<Point>& inner,
                           const Matrix& m, SDL_Color color) {
    const std::size_t n = std::min(outer.size(), inner.size());
    if (n < 2) return;
    use(nullptr);
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < n; ++i) {
        vertex(m, outer[i], color);
        vertex(m, inner[i], color);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int o0 = base + static_cast<int>(2 * i), i0 = o0 + 1;
        const int o1 = base + static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
        indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void DisplayRenderer::use(SDL_Texture* texture) {
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
}

int DisplayRenderer::vertex(const Matrix& m, Point p, SDL_Color color, double u, double v) {
    const Point q = m.apply(p);
    vertices_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)},
                         color,
                         {static_cast<float>(u), static_cast<float>(v)}});
    return static_cast<int>(vertices_.size()) - 1;
}

void DisplayRenderer::flush() {
    if (!indices_.empty()) {
        if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0) {
            log_.print("drawing failed: {}", SDL_GetError());
        }
        triangles_ += indices_.size() / 3;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
