#include "platform/text/TextEngine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Consecutive characters drawn by the same face.
struct Run {
    TTF_Font* font = nullptr;
    std::string utf8;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

// A text laid out in pixels.
struct Layout {
    std::vector<Line> lines;
    int lineSkip = 0;  // of the primary face
    int ascent = 0;    // of the primary face: where the baseline sits in each line
    int boxWidth = 0;
};

// Scripts written without spaces, where a line may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF)        // CJK punctuation, kana
           || (c >= 0x3400 && c <= 0x4DBF)     // ideographs, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // ideographs, later extensions
}

class LineBuilder {
public:
    LineBuilder(FontLibrary& fonts, const std::string& family, int pixelSize, std::u32string text)
        : text_(std::move(text)) {
        faces_.reserve(text_.size());
        for (char32_t c : text_) faces_.push_back(fonts.fontFor(family, c, pixelSize));
    }

    const std::u32string& text() const { return text_; }

    Line line(std::size_t begin, std::size_t end) const {
        Line line;
        for (std::size_t i = begin; i < end;) {
            Run run{faces_[i], {}, 0};
            for (; i < end && faces_[i] == run.font; ++i) appendUtf8(run.utf8, text_[i]);
            if (run.font) TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, nullptr);
            line.width += run.width;
            line.runs.push_back(std::move(run));
        }
        return line;
    }
    int width(std::size_t begin, std::size_t end) const { return line(begin, end).width; }

    // Greedy: each line takes as many words as fit in `maxWidth` pixels.
    void wrap(std::size_t begin, std::size_t end, double maxWidth, std::vector<Line>& out) const {
        auto trimmed = [&](std::size_t from, std::size_t to) {
            while (to > from && text_[to - 1] == ' ') --to;
            return to;
        };
        auto canBreak = [&](std::size_t i) {
            return i == end || text_[i - 1] == ' ' || breaksAnywhere(text_[i - 1]) ||
                   breaksAnywhere(text_[i]);
        };
        std::size_t start = begin;
        do {
            std::size_t fit = start;
            for (std::size_t i = start + 1; i <= end; ++i) {
                if (!canBreak(i)) continue;
                if (width(start, trimmed(start, i)) > maxWidth) break;
                fit = i;
            }
            if (fit == start) {
                // A word wider than the box is cut between characters, keeping at least one.
                fit = start + 1;
                while (fit < end && width(start, fit + 1) <= maxWidth) ++fit;
            }
            // The spaces at a break end the line, so the next one starts on a word.
            out.push_back(line(start, trimmed(start, fit)));
            start = fit;
        } while (start < end);
    }

private:
    std::u32string text_;
    std::vector<TTF_Font*> faces_;
};

std::u32string printable(const std::string& utf8) {
    std::u32string text;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == '\t') c = ' ';
        if (c == '\n' || (c >= 0x20 && c != 0x7F)) text.push_back(c);
    }
    return text;
}

std::optional<Layout> layOut(FontLibrary& fonts, const std::string& utf8, const TextStyle& style,
                             double scale) {
    const double pixels = style.fontSize * scale;
    if (!(pixels > 0)) return std::nullopt;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(pixels)));
    TTF_Font* primary = fonts.primaryFont(style.font, pixelSize);
    if (!primary) return std::nullopt;

    const LineBuilder builder(fonts, style.font, pixelSize, printable(utf8));
    const std::u32string& text = builder.text();
    const double wrapWidth = style.wrapWidth > 0 ? style.wrapWidth * scale : 0;
    Layout layout{{}, TTF_FontLineSkip(primary), TTF_FontAscent(primary), 0};
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(text.find(U'\n', begin), text.size());
        if (wrapWidth > 0 && end > begin) {
            builder.wrap(begin, end, wrapWidth, layout.lines);
        } else {
            layout.lines.push_back(builder.line(begin, end));
        }
        if (end == text.size()) break;
        begin = end + 1;
    }
    for (const Line& line : layout.lines) layout.boxWidth = std::max(layout.boxWidth, line.width);
    if (wrapWidth > 0) layout.boxWidth = static_cast<int>(std::lround(wrapWidth));
    return layout;
}

// Glyphs are all white, so only coverage is combined ("over" on alpha); SDL's own
// blend would round the white down at glyph edges.
void blendCoverage(SDL_Surface* dst, const SDL_Surface* src, int left, int top) {
    for (int y = std::max(0, -top); y < src->h && top + y < dst->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           y * src->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (top + y) * dst->pitch);
        for (int x = std::max(0, -left); x < src->w && left + x < dst->w; ++x) {
            const Uint32 sa = from[x] >> 24;
            if (sa == 0) continue;
            const Uint32 da = to[left + x] >> 24;
            to[left + x] = ((sa + da - sa * da / 255) << 24) | 0xFFFFFF;
        }
    }
}

}  // namespace

Size TextEngine::measure(const std::string& text, const TextStyle& style, double scale) const {
    const auto layout = layOut(fonts_, text, style, scale);
    if (!layout) return {};
    const double width = style.wrapWidth > 0 ? style.wrapWidth : layout->boxWidth / scale;
    return {width, static_cast<double>(layout->lines.size()) * layout->lineSkip / scale};
}

SurfacePtr TextEngine::render(const std::string& text, const TextStyle& style, double scale) const {
    const auto layout = layOut(fonts_, text, style, scale);
    if (!layout) return nullptr;
    const int width = layout->boxWidth;
    const int height = static_cast<int>(layout->lines.size()) * layout->lineSkip;
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Transparent white, so that filtering at glyph edges never darkens the tint.
    SDL_FillRect(surface.get(), nullptr, 0x00FFFFFF);

    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const Line& line : layout->lines) {
        int x = 0;
        if (style.align == TextAlign::Center) x = (width - line.width) / 2;
        if (style.align == TextAlign::Right) x = width - line.width;
        for (const Run& run : line.runs) {
            SurfacePtr glyphs(run.font ? TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white)
                                       : nullptr);
            if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            }
            // Faces differ in ascent; lining up ascents puts every run on one baseline.
            if (glyphs) {
                blendCoverage(surface.get(), glyphs.get(), x,
                              top + layout->ascent - TTF_FontAscent(run.font));
            }
            x += run.width;
        }
        top += layout->lineSkip;
    }
    return surface;
}

}  // namespace platform
