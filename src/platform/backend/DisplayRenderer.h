#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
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
// Drawing reads the tree and changes nothing in it.
class DisplayRenderer {
public:
    DisplayRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path resourceRoot,
                    const TextEngine* text);
    ~DisplayRenderer();
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    // Clears the whole drawable (the bars too) and draws `root` through the letterbox.
    void draw(const DisplayObject& root, const Letterbox& box);

    TextureCache& textures() { return textures_; }

    // Triangles drawn by the last frame (benchmarks read it).
    std::size_t lastTriangleCount() const { return triangles_; }

private:
    using TextKey = std::tuple<std::string, std::string, double, double, int, double>;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };

    void drawObject(const DisplayObject& object, const Matrix& parent, double parentAlpha);
    void drawRect(const Rect& rect, const Matrix& m, double alpha);
    void drawImage(const Image& image, const Matrix& m, double alpha);
    void drawSprite(const Sprite& sprite, const Matrix& m, double alpha);
    void drawText(const Text& text, const Matrix& m, double alpha);

    // A textured quad over `local`, sampling `uv` of the texture.
    void quad(SDL_Texture* texture, const Bounds& local, const Bounds& uv, const Matrix& m,
              SDL_Color color);
    // A filled convex polygon and a band between two outlines of the same length.
    void fan(const std::vector<Point>& outline, const Matrix& m, SDL_Color color);
    void band(const std::vector<Point>& outer, const std::vector<Point>& inner, const Matrix& m,
              SDL_Color color);

    void use(SDL_Texture* texture);
    int vertex(const Matrix& m, Point p, SDL_Color color, double u = 0, double v = 0);
    void flush();
    void dropUnusedText();

    SDL_Renderer* renderer_;
    Log& log_;
    TextureCache textures_;
    const TextEngine* text_;
    Letterbox box_;

    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t triangles_ = 0;

    std::map<TextKey, TextTexture> textTextures_;
    std::uint64_t frame_ = 0;
};

// Colour with opacity as an SDL vertex colour.
SDL_Color vertexColor(const Color& color, double alpha);

}  // namespace platform
