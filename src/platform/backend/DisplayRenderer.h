#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/TextureCache.h"
#include "platform/display/Color.h"

namespace platform {

class DisplayObject;
class Group;
class Rect;
class Image;
class Sprite;
class Text;
class TextEngine;
class Log;

// Draws a display tree into an SDL renderer as textured triangles, so that
// any composition of rotations, scales and mirrors lands where the maths says.
// With a software renderer, pictures that land pixel for pixel are copied
// straight into its surface instead, to the same pixels. Drawing reads the
// tree and changes nothing in it.
class DisplayRenderer {
public:
    // `surface`: what a software renderer made for a surface draws into (one
    // made for a window finds the window's own).
    DisplayRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path resourceRoot,
                    const TextEngine* text, SDL_Surface* surface = nullptr);
    ~DisplayRenderer();
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    // Clears the whole drawable (the bars too) and draws `root` through the letterbox.
    // What an opaque object over the whole drawable hides is left out, the clear too.
    void draw(const DisplayObject& root, const Letterbox& box);

    // Loads the textures of everything under `root`, shown or not, as `draw`
    // through `box` would ask for them, so that the first frames load nothing.
    void preload(const DisplayObject& root, const Letterbox& box);

    TextureCache& textures() { return textures_; }

    // Triangles drawn by the last frame (benchmarks read it).
    std::size_t lastTriangleCount() const { return triangles_; }

    // A textured quad as drawn: the part of the texture and the box around its
    // corners in drawable pixels. Benchmarks replay a frame's list with bare SDL.
    struct DrawnPicture {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_FRect target{};
    };
    // Appends every picture of the frames drawn from now on to `list`; nullptr stops.
    void recordPictures(std::vector<DrawnPicture>* list) { recorded_ = list; }

private:
    using TextKey = std::tuple<std::string, std::string, double, double, int, double>;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Coverage coverage;
        std::uint64_t lastFrame = 0;
    };

    void drawObject(const DisplayObject& object, const Matrix& parent, double parentAlpha);
    void drawRect(const Rect& rect, const Matrix& m, double alpha);
    void drawImage(const Image& image, const Matrix& m, double alpha);
    void drawSprite(const Sprite& sprite, const Matrix& m, double alpha);
    void drawText(const Text& text, const Matrix& m, double alpha);
    void preloadObject(const DisplayObject& object);
    // The text's texture, made now when it is not made yet.
    TextTexture& textTexture(const Text& text);

    // A textured quad over `local`, sampling `uv` of the texture; an opaque
    // texture at full opacity is copied without blending.
    void quad(SDL_Texture* texture, const Coverage* coverage, const Bounds& local,
              const Bounds& uv, const Matrix& m, SDL_Color color);
    // Draws a quad that lands pixel for pixel as one copy of the texture's part
    // at whole pixels: straight into the target when there is one, its clear
    // pixels left out; false, having drawn nothing, for any other quad.
    bool copyUnscaled(SDL_Texture* texture, const Coverage& coverage, const Bounds& local,
                      const Bounds& uv, const Matrix& m, SDL_Color color);
    // The surface this frame's pictures can be copied into; none when SDL must draw them.
    SDL_Surface* straightTarget() const;
    // Numbers the objects drawn one by one (a clipped group counts as one) and
    // keeps in cover_ the last that hides the whole drawable, -1 when none does.
    void findCover(const DisplayObject& object, const Matrix& parent, double parentAlpha);
    // Whether the object, as drawn, writes every pixel of the drawable with an opaque colour.
    bool covers(const DisplayObject& object, const Matrix& m, double alpha);
    void record(SDL_Texture* texture, const Bounds& local, const Bounds& uv, const Matrix& m);
    // A filled convex polygon and a band between two outlines of the same length.
    void fan(const std::vector<Point>& outline, const Matrix& m, SDL_Color color);
    void band(const std::vector<Point>& outer, const std::vector<Point>& inner, const Matrix& m,
              SDL_Color color);

    void use(SDL_Texture* texture, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    int vertex(const Matrix& m, Point p, SDL_Color color, double u = 0, double v = 0);
    void flush();
    void dropUnusedText();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Surface* target_ = nullptr;  // of this frame, from straightTarget
    Log& log_;
    TextureCache textures_;
    const TextEngine* text_;
    Letterbox box_;

    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    int outputWidth_ = 0, outputHeight_ = 0;
    // Where pictures may reach this frame: the bleed, or the whole output.
    SDL_Rect area_{};
    long long place_ = 0;   // of the object drawn next, as findCover numbers them
    long long cover_ = -1;  // objects numbered below it are not drawn
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t triangles_ = 0;
    std::vector<DrawnPicture>* recorded_ = nullptr;

    std::map<TextKey, TextTexture> textTextures_;
    std::uint64_t frame_ = 0;
};

// Colour with opacity as an SDL vertex colour.
SDL_Color vertexColor(const Color& color, double alpha);

// A clip in content units under `m`, in drawable pixels, within the clip already in
// force; nothing when they do not meet. A turned clip is the box around its rectangle.
std::optional<SDL_Rect> clipInPixels(SDL_Renderer* renderer, const Bounds& clip, const Matrix& m);

}  // namespace platform
