/*
 * Draws a tree of display objects through SDL, batching triangles and copying pictures directly
 * where one texel falls on one pixel. draw() walks the tree twice: findCover() looks for the last
 * opaque object that fills the visible area, then drawObject() skips what lies beneath it. Shapes
 * and quads add to one shared batch; use() sends it off when the texture or blend changes, and
 * code that changes the clip or draws around the batch calls flush() first, so painting order
 * holds. Text is rasterised once per key and its texture kept until it goes unused.
 */
#include "platform/backend/DisplayRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backend/Outline.h"
#include "platform/backend/PictureBlit.h"
#include "platform/core/Log.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextEngine.h"

namespace platform {
namespace {

// Text textures unused for this many frames are let go.
constexpr std::uint64_t kTextKeepFrames = 90;

// Clamping comes first so that an out-of-range colour cannot wrap in the byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// The pixels pictures may reach: the bleed about the content's centre, when it
// leaves part of the output to the bars; nothing when pictures may fill it all.
std::optional<SDL_Rect> bleedInPixels(const Letterbox& box, int outputWidth, int outputHeight) {
    // Example: content 800 by 600 at scale 1 and offset (300, 0), bleed 1000 by 700, output 1400
    // by 600. The centre is (700, 300), so x runs from 200 to 1200 and y from -50 to 650, cut to 0
    // and 600. The result is {200, 0, 1000, 600}, with a bar of 200 pixels on either side.
    if (box.bleedWidth <= 0 || box.bleedHeight <= 0) return std::nullopt;
    const double cx = box.offsetX + box.contentWidth / 2 * box.scale;
    const double cy = box.offsetY + box.contentHeight / 2 * box.scale;
    // Rounding outward keeps a pixel that the bleed covers only in part.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - box.bleedWidth / 2 * box.scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - box.bleedHeight / 2 * box.scale)));
    const int x1 =
        std::min(outputWidth, static_cast<int>(std::ceil(cx + box.bleedWidth / 2 * box.scale)));
    const int y1 =
        std::min(outputHeight, static_cast<int>(std::ceil(cy + box.bleedHeight / 2 * box.scale)));
    if (x0 == 0 && y0 == 0 && x1 == outputWidth && y1 == outputHeight) return std::nullopt;
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Turns a group's clip into output pixels and narrows it by the clip already set, so a nested clip
// can only shrink. The result is an axis-aligned box, even when the matrix rotates. Nothing comes
// back when no whole pixel is left, which tells drawObject() to skip the group.
std::optional<SDL_Rect> clipInPixels(SDL_Renderer* renderer, const Bounds& clip, const Matrix& m) {
    const Bounds b = transformBounds(m, clip);
    // The edges are rounded, not the width, so two clips that share an edge meet without gap or
    // overlap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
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

// Alpha multiplies only the fourth channel, as the colours are not premultiplied. An alpha of
// 0.999 still rounds to 255, and that rounded value is what the opacity tests here compare.
SDL_Color vertexColor(const Color& color, double alpha) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

DisplayRenderer::DisplayRenderer(SDL_Renderer* renderer, Log& log,
                                 std::filesystem::path resourceRoot, const TextEngine* text,
                                 SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      log_(log),
      textures_(renderer, log, std::move(resourceRoot)),
      text_(text) {}

// Has to run while the SDL renderer still exists, because destroying the renderer frees its
// textures too. An entry whose text could not be rendered has no texture.
DisplayRenderer::~DisplayRenderer() {
    for (auto& [key, entry] : textTextures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

void DisplayRenderer::draw(const DisplayObject& root, const Letterbox& box) {
    box_ = box;
    ++frame_;
    triangles_ = 0;
    // Untextured triangles blend by the renderer's draw mode, textured ones by their texture's own
    // mode, which flush() sets.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    // Looked up again each frame, since a window's surface is replaced when the window is resized.
    // It needs the output size read just above.
    target_ = straightTarget();
    // The root's own transform is the stage's: identity in practice, kept for tests.
    const Matrix m = box.contentToPixels();
    // What lies under an opaque picture over the whole drawable cannot show:
    // neither the clear nor anything drawn before it.
    const std::optional<SDL_Rect> bleed = bleedInPixels(box, outputWidth_, outputHeight_);
    // The area a cover has to fill: the bleed when there is one, else the whole output.
    area_ = bleed.value_or(SDL_Rect{0, 0, outputWidth_, outputHeight_});
    place_ = 0;
    cover_ = -1;
    findCover(root, m, 1);
    // The bars beyond the bleed stay black even under a cover.
    if (cover_ < 0 || bleed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (bleed) SDL_RenderSetClipRect(renderer_, &*bleed);
    // The second walk counts places from 0 again, so that its numbers match those findCover()
    // gave.
    place_ = 0;
    drawObject(root, m, 1);
    flush();
    if (bleed) SDL_RenderSetClipRect(renderer_, nullptr);
    // Comes after the last flush(), when no batched vertices refer to a text texture any more.
    dropUnusedText();
}

// Finds the surface that pictures may be blended into directly, or null when drawing must go
// through SDL. That takes a software renderer with no texture as its target, a full and unscaled
// viewport, and a surface of the output's size in one of two 32-bit formats. A surface handed to
// the constructor goes before the window's own.
SDL_Surface* DisplayRenderer::straightTarget() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_GetRenderTarget(renderer_)) {
        return nullptr;
    }
    // Pictures are placed in output pixels: the viewport must be all of it, unscaled.
    SDL_Rect view{};
    float sx = 0, sy = 0;
    SDL_RenderGetViewport(renderer_, &view);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (view.x != 0 || view.y != 0 || sx != 1 || sy != 1) return nullptr;
    SDL_Surface* surface = surface_;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_); window && !surface) {
        surface = SDL_GetWindowSurface(window);
    }
    // The blend is SDL's for 32-bit targets with alpha last; a window has no alpha.
    if (!surface || surface->w != outputWidth_ || surface->h != outputHeight_ ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return nullptr;
    }
    return surface;
}

// Gives each visible leaf and each clipped group a place in painting order and keeps the last one
// that covers. The tests for visibility and alpha must stay the same as in drawObject(), or the
// two walks number differently and the wrong objects are skipped. Example: leaf 0, clipped group
// 1, covering rectangle 2 gives cover_ 2, so places 0 and 1 are not drawn.
void DisplayRenderer::findCover(const DisplayObject& object, const Matrix& parent,
                                double parentAlpha) {
    if (!object.isVisible) return;
    const double alpha = parentAlpha * std::clamp(object.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    const Matrix m = parent * object.localMatrix();
    if (object.kind() == DisplayKind::Group) {
        const auto& group = static_cast<const Group&>(object);
        if (group.clip) {
            ++place_;  // a clipped group is taken whole, and never covers
        } else {
            for (const auto& child : group.children()) findCover(*child, m, alpha);
        }
        return;
    }
    const long long place = place_++;
    if (covers(object, m, alpha)) cover_ = place;
}

// Tells whether the object hides everything under it within area_. A false answer only costs
// drawing time, while a wrong true would lose visible objects, so kinds not handled here, such as
// text, answer false.
bool DisplayRenderer::covers(const DisplayObject& object, const Matrix& m, double alpha) {
    // Under rotation or skew the bounding box is larger than the shape, so filling the area with
    // the box would prove nothing.
    if (m.b != 0 || m.c != 0) return false;
    // SDL truncates the corners to whole pixels; from at or before the first
    // pixel to at or past the last, every pixel is still written.
    const auto spansOutput = [&](const Bounds& local) {
        const Bounds b = transformBounds(m, local);
        return b.xMin <= area_.x && b.yMin <= area_.y && b.xMax >= area_.x + area_.w &&
               b.yMax >= area_.y + area_.h;
    };
    const auto opaque = [&](SDL_Texture* texture) {
        const Coverage* coverage = textures_.coverage(texture);
        return coverage && coverage->opaque && vertexColor({}, alpha).a == 255;
    };
    switch (object.kind()) {
        case DisplayKind::Rect:
        case DisplayKind::RoundedRect: {
            const auto& rect = static_cast<const Rect&>(object);
            // Rounded corners leave pixels at the area's corners unpainted.
            if (rect.kind() == DisplayKind::RoundedRect &&
                static_cast<const RoundedRect&>(rect).cornerRadius > 0) {
                return false;
            }
            return vertexColor(rect.fill, alpha).a == 255 && spansOutput(rect.localBounds());
        }
        case DisplayKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            // The bounds are tested first, so a picture too small to cover is not looked up here.
            return spansOutput(image.localBounds()) &&
                   opaque(textures_.image(image.path, box_.scale));
        }
        case DisplayKind::Sprite: {
            const auto& sprite = static_cast<const Sprite&>(object);
            // Opacity is asked of the whole sheet, not of the current frame alone.
            return spansOutput(sprite.pictureBounds()) && opaque(textures_.file(sprite.sheetPath));
        }
        default: return false;
    }
}

void DisplayRenderer::preload(const DisplayObject& root, const Letterbox& box) {
    // The letterbox scale chooses the image and the size at which text is rasterised, so it must
    // be the one that drawing will use.
    box_ = box;
    preloadObject(root);
}

// Ignores visibility, alpha and clips, so objects that are hidden now are loaded as well.
void DisplayRenderer::preloadObject(const DisplayObject& object) {
    switch (object.kind()) {
        case DisplayKind::Group:
            for (const auto& child : static_cast<const Group&>(object).children()) {
                preloadObject(*child);
            }
            break;
        case DisplayKind::Image:
            textures_.image(static_cast<const Image&>(object).path, box_.scale);
            break;
        case DisplayKind::Sprite: textures_.file(static_cast<const Sprite&>(object).sheetPath); break;
        case DisplayKind::Text: {
            const auto& text = static_cast<const Text&>(object);
            // Stamped with the current frame, so that dropUnusedText() does not take it before it
            // has had its time to be drawn.
            if (text_ && !text.text().empty()) textTexture(text).lastFrame = frame_;
            break;
        }
        default: break;
    }
}

void DisplayRenderer::drawObject(const DisplayObject& object, const Matrix& parent,
                                 double parentAlpha) {
    if (!object.isVisible) return;
    // Alpha multiplies down the tree: a child at 0.5 in a group at 0.5 is drawn at 0.25. Each
    // child is faded singly, so overlapping children show through one another.
    const double alpha = parentAlpha * std::clamp(object.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    const Matrix m = parent * object.localMatrix();
    const auto* group =
        object.kind() == DisplayKind::Group ? static_cast<const Group*>(&object) : nullptr;
    if (group && !group->clip) {
        for (const auto& child : group->children()) drawObject(*child, m, alpha);
        return;
    }
    // The children of a clipped group also advance place_ here, though findCover() counts the
    // group as one. That does no harm: such a group is entered only when its place is past the
    // cover, and all later places are then past it too.
    if (place_++ < cover_) return;  // hidden under the cover
    switch (object.kind()) {
        case DisplayKind::Group: {
            const auto rect = clipInPixels(renderer_, *group->clip, m);
            if (!rect) break;  // nothing of it can show
            SDL_Rect outer{};
            // The outer clip is kept to be put back afterwards; rect is already narrowed to it.
            const bool hadOuter = SDL_RenderIsClipEnabled(renderer_);
            if (hadOuter) SDL_RenderGetClipRect(renderer_, &outer);
            // The batch so far belongs to the clip it was made under.
            flush();
            SDL_RenderSetClipRect(renderer_, &*rect);
            for (const auto& child : group->children()) drawObject(*child, m, alpha);
            // The children's triangles must go out while the group's clip still holds.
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
        // The stroke straddles the edge, half its width to each side. Both outlines use the same
        // segment count, because band() joins them point by point. It is drawn after the fill and
        // so lies over its rim.
        const double half = rect.strokeWidth / 2;
        band(roundedOutline(local, radius, -half, segments),
             roundedOutline(local, radius, half, segments), m, vertexColor(*rect.stroke, alpha));
    }
}

void DisplayRenderer::drawImage(const Image& image, const Matrix& m, double alpha) {
    SDL_Texture* texture = textures_.image(image.path, box_.scale);
    if (!texture) return;
    quad(texture, textures_.coverage(texture), image.localBounds(), {0, 0, 1, 1}, m,
         vertexColor({}, alpha));
}

void DisplayRenderer::drawSprite(const Sprite& sprite, const Matrix& m, double alpha) {
    SDL_Texture* texture = textures_.file(sprite.sheetPath);
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return;
    const SpriteFrame& f = sprite.frame();
    // Frame pixels become fractions of the sheet: x 64 and width 64 in a sheet 256 wide give u
    // from 0.25 to 0.5. The size check above prevents a division by zero.
    const Bounds uv{f.x / w, f.y / h, (f.x + f.width) / w, (f.y + f.height) / h};
    quad(texture, textures_.coverage(texture), sprite.pictureBounds(), uv, m,
         vertexColor({}, alpha));
}

// Returns the cached texture for this text, style and scale, rasterising it on first use. It needs
// text_ to be set, which both callers check, and leaves lastFrame for them to stamp.
DisplayRenderer::TextTexture& DisplayRenderer::textTexture(const Text& text) {
    // Rasterised at the screen's scale so that glyphs stay sharp on dense screens.
    const double scale = std::round(box_.scale * 100) / 100;
    TextKey key{text.text(), text.font, text.fontSize, text.wrapWidth, static_cast<int>(text.align),
                scale};
    auto it = textTextures_.find(key);
    if (it == textTextures_.end()) {
        TextTexture entry;
        const TextStyle style{text.font, text.fontSize, text.wrapWidth, text.align};
        if (auto surface = text_->render(text.text(), style, scale)) {
            TextureCache::Upload up = TextureCache::upload(renderer_, surface.get());
            entry.texture = up.texture;
            entry.coverage = std::move(up.coverage);
            entry.width = surface->w;
            entry.height = surface->h;
        }
        // An entry is stored even when rendering failed, so that a text that cannot be drawn is
        // not tried again every frame.
        it = textTextures_.emplace(std::move(key), std::move(entry)).first;
    }
    return it->second;
}

void DisplayRenderer::drawText(const Text& text, const Matrix& m, double alpha) {
    if (!text_ || text.text().empty()) return;
    TextTexture& entry = textTexture(text);
    entry.lastFrame = frame_;
    if (!entry.texture) return;
    // Must be rounded just as in textTexture(), so that the division undoes the scale of
    // rasterising. A texture 300 pixels wide at scale 2 spans 150 units, which the matrix brings
    // back to 300 pixels, and copyUnscaled() can then take it.
    const double scale = std::round(box_.scale * 100) / 100;
    const Bounds box = text.localBounds();
    const Bounds local{box.xMin, box.yMin, box.xMin + entry.width / scale,
                       box.yMin + entry.height / scale};
    quad(entry.texture, &entry.coverage, local, {0, 0, 1, 1}, m, vertexColor(text.color, alpha));
}

void DisplayRenderer::dropUnusedText() {
    for (auto it = textTextures_.begin(); it != textTextures_.end();) {
        // A text last drawn in frame 10 is kept through frame 100 and let go in frame 101, when
        // the difference is 91.
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws a textured rectangle, by direct copy when copyUnscaled() accepts it and otherwise as two
// triangles in the batch.
void DisplayRenderer::quad(SDL_Texture* texture, const Coverage* coverage, const Bounds& local,
                           const Bounds& uv, const Matrix& m, SDL_Color color) {
    // Without blending SDL copies rows as they are; with it, each pixel is mixed.
    const bool solid = coverage && coverage->opaque && color.a == 255;
    // Recorded before the way of drawing is chosen, so both ways are noted.
    if (recorded_) record(texture, local, uv, m);
    if (coverage && copyUnscaled(texture, *coverage, local, uv, m, color)) return;
    // Must precede the vertices: use() may flush, which empties the batch and would make indices
    // taken earlier meaningless.
    use(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int a = vertex(m, {local.xMin, local.yMin}, color, uv.xMin, uv.yMin);
    const int b = vertex(m, {local.xMax, local.yMin}, color, uv.xMax, uv.yMin);
    const int c = vertex(m, {local.xMax, local.yMax}, color, uv.xMax, uv.yMax);
    const int d = vertex(m, {local.xMin, local.yMax}, color, uv.xMin, uv.yMax);
    // The corners run a, b, c, d around the rectangle, and both triangles share the diagonal from
    // a to c.
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

// Draws the quad at once if its source and target sizes in pixels are equal, and returns true when
// nothing is left to draw. Each refusal comes before the flush, so on false the batch is untouched
// and quad() can still add to it. Example: a 64 by 32 texture on bounds of 32 by 16 units at scale
// 2 covers 64 by 32 pixels and is copied; at scale 1 it covers 32 by 16 and is refused.
bool DisplayRenderer::copyUnscaled(SDL_Texture* texture, const Coverage& coverage,
                                   const Bounds& local, const Bounds& uv, const Matrix& m,
                                   SDL_Color color) {
    if (m.b != 0 || m.c != 0) return false;
    // The rectangles SDL's software renderer makes of this quad drawn as two
    // triangles, to the same float roundings: only a pixel-for-pixel copy is
    // taken, since a scaled one is filtered.
    const Point p0 = m.apply({local.xMin, local.yMin}), p1 = m.apply({local.xMax, local.yMax});
    const float x0 = static_cast<float>(p0.x), y0 = static_cast<float>(p0.y);
    const float x1 = static_cast<float>(p1.x), y1 = static_cast<float>(p1.y);
    const float u0 = static_cast<float>(uv.xMin), v0 = static_cast<float>(uv.yMin);
    const float u1 = static_cast<float>(uv.xMax), v1 = static_cast<float>(uv.yMax);
    if (!(x0 < x1 && y0 < y1 && u0 < u1 && v0 < v1)) return false;  // mirrored or empty
    const float tw = static_cast<float>(coverage.width), th = static_cast<float>(coverage.height);
    SDL_Rect src{static_cast<int>(u0 * tw), static_cast<int>(v0 * th), 0, 0};
    src.w = static_cast<int>(u1 * tw - static_cast<float>(src.x));
    src.h = static_cast<int>(v1 * th - static_cast<float>(src.y));
    if (src.w <= 0 || src.h <= 0) return false;
    const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                       static_cast<int>(y1 - y0)};
    const SDL_Rect whole{0, 0, coverage.width, coverage.height};
    // This trims src to the texture. If only part of it lies inside, src shrinks while dst does
    // not, and the size test below refuses the copy.
    const bool shows = SDL_IntersectRect(&src, &whole, &src);
    if (shows && (dst.w != src.w || dst.h != src.h)) return false;

    flush();  // what came before is drawn first
    triangles_ += 2;
    // The source lies wholly outside the texture, so the quad counts as drawn though no pixel
    // changes.
    if (!shows) return true;
    // A tint stays with SDL (only texts have one).
    if (target_ && coverage.pixels && (color.r & color.g & color.b) == 255) {
        // The blit writes into the surface's memory at once, so commands SDL still holds would
        // otherwise land on top of it.
        SDL_RenderFlush(renderer_);  // SDL's queue too
        // The direct blit does not pass through SDL's clipping, so the active clip is handed to
        // it, or the whole output when none is set.
        SDL_Rect clip{0, 0, outputWidth_, outputHeight_};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        blitPicture(coverage, src, {dst.x, dst.y}, *target_, clip, color.a);
        return true;
    }
    // These settings stay on the texture between calls, so each copy sets all of them, white and
    // full alpha included.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(
        texture, coverage.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderCopy(renderer_, texture, &src, &dst) != 0) {
        log_.print("drawing failed: {}", SDL_GetError());
    }
    return true;
}

// Notes a quad as source pixels and a target box in output pixels. For a rotated quad the target
// is its bounding box, not its true outline.
void DisplayRenderer::record(SDL_Texture* texture, const Bounds& local, const Bounds& uv,
                             const Matrix& m) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Bounds b = transformBounds(m, local);
    const int sx = static_cast<int>(std::lround(uv.xMin * w)),
              sy = static_cast<int>(std::lround(uv.yMin * h));
    recorded_->push_back({texture,
                          {sx, sy, static_cast<int>(std::lround(uv.xMax * w)) - sx,
                           static_cast<int>(std::lround(uv.yMax * h)) - sy},
                          {static_cast<float>(b.xMin), static_cast<float>(b.yMin),
                           static_cast<float>(b.xMax - b.xMin), static_cast<float>(b.yMax - b.yMin)}});
}

// Fills an outline with triangles that share its first point, which fits convex shapes: four
// points give (0, 1, 2) and (0, 2, 3). Fewer than three points enclose nothing.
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

// Fills the ring between two outlines, pairing their points by index; extra points of the longer
// one are ignored.
void DisplayRenderer::band(const std::vector<Point>& outer, const std::vector<Point>& inner,
                           const Matrix& m, SDL_Color color) {
    const std::size_t n = std::min(outer.size(), inner.size());
    if (n < 2) return;
    use(nullptr);
    const int base = static_cast<int>(vertices_.size());
    // Points are interleaved, outer at even and inner at odd offsets from base, and the index
    // arithmetic below relies on that.
    for (std::size_t i = 0; i < n; ++i) {
        vertex(m, outer[i], color);
        vertex(m, inner[i], color);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int o0 = base + static_cast<int>(2 * i), i0 = o0 + 1;
        // The modulo closes the ring. With n of 4 and i of 3, o0 and i0 are base + 6 and base + 7,
        // while o1 and i1 are base and base + 1.
        const int o1 = base + static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
        indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
    }
}

// Call before adding vertices. A batch has one texture and one blend, so a change of either sends
// off what is waiting; for untextured shapes the blend is not compared, as flush() does not apply
// it.
void DisplayRenderer::use(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != batchTexture_ || (texture && blend != batchBlend_)) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

// Transforms the point to output pixels now, so objects with different matrices can share a batch.
// The returned index is good only until the next flush().
int DisplayRenderer::vertex(const Matrix& m, Point p, SDL_Color color, double u, double v) {
    const Point q = m.apply(p);
    vertices_.push_back({{static_cast<float>(q.x), static_cast<float>(q.y)},
                         color,
                         {static_cast<float>(u), static_cast<float>(v)}});
    return static_cast<int>(vertices_.size()) - 1;
}

void DisplayRenderer::flush() {
    if (!indices_.empty()) {
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0) {
            log_.print("drawing failed: {}", SDL_GetError());
        }
        triangles_ += indices_.size() / 3;
    }
    // Emptied even when SDL reported an error, so a failed batch is logged once and not sent
    // again.
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
