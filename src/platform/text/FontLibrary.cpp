#include "platform/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Whether a face has a glyph does not depend on its size, so faces are probed at one.
constexpr int kProbeSize = 16;
constexpr const char* kSystemFamily = "DejaVu Sans";
// Has the CJK ideographs and kana that Latin faces lack; tried last.
constexpr const char* kLastResortFamily = "Droid Sans Fallback";

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* fc(const char* s) {
    return reinterpret_cast<const FcChar8*>(s);
}
const FcChar8* fc(const std::string& s) {
    return fc(s.c_str());
}

bool isSystem(const std::string& name) {
    return name.empty() || name == "system";
}

// The faces that stand for the game's family names on this platform.
PatternPtr patternFor(const std::string& name) {
    struct Alias {
        const char* name;
        const char* family;
        int weight;
    };
    static constexpr Alias kAliases[] = {
        {"GosmickSansBold", "Comic Neue", FC_WEIGHT_BOLD},
        {"DIN-Black", "League Spartan", FC_WEIGHT_BLACK},
        {"Arial", "Liberation Sans", -1},
        {"", kSystemFamily, -1},
        {"system", kSystemFamily, -1},
    };
    for (const Alias& alias : kAliases) {
        if (name == alias.name) {
            PatternPtr p(FcPatternCreate());
            FcPatternAddString(p.get(), FC_FAMILY, fc(alias.family));
            if (alias.weight >= 0) FcPatternAddInteger(p.get(), FC_WEIGHT, alias.weight);
            return p;
        }
    }
    // Anything else is a fontconfig name, so "Liberation Serif:bold" works too.
    return PatternPtr(FcNameParse(fc(name)));
}

std::string firstFamily(FcPattern* p) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, FC_FAMILY, 0, &s) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(s);
}

// Family names compare as fontconfig does: blanks and case do not count.
std::string folded(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool hasFamily(FcPattern* font, const std::string& family) {
    const std::string wanted = folded(family);
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &s) == FcResultMatch; ++i) {
        if (folded(reinterpret_cast<const char*>(s)) == wanted) return true;
    }
    return false;
}

void addFace(std::vector<FontLibrary::Face>& chain, const FontLibrary::Face& face) {
    const bool known = std::any_of(chain.begin(), chain.end(), [&](const auto& f) {
        return f.file == face.file && f.index == face.index;
    });
    if (!known) chain.push_back(face);
}

void addFace(std::vector<FontLibrary::Face>& chain, FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    FcBool scalable = FcTrue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    if (!scalable) return;  // bitmap faces come in fixed sizes only
    addFace(chain, FontLibrary::Face{reinterpret_cast<const char*>(file), index});
}

// The faces fontconfig ranks for `pattern`, best first, trimmed to those that add
// glyphs. Empty when the best one is not of `family` (unless `family` is empty),
// since fontconfig always offers something.
std::vector<FontLibrary::Face> sortedFaces(FcConfig* config, FcPattern* pattern,
                                           const std::string& family) {
    std::vector<FontLibrary::Face> chain;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    if (!set) return chain;
    if (set->nfont > 0 && (family.empty() || hasFamily(set->fonts[0], family))) {
        for (int i = 0; i < set->nfont; ++i) addFace(chain, set->fonts[i]);
    }
    FcFontSetDestroy(set);
    return chain;
}

}  // namespace

FontLibrary::FontLibrary(Log& log, std::optional<std::filesystem::path> fontDirectory) : log_(log) {
    // SDL_ttf counts its users, so every library pairs one TTF_Init with one TTF_Quit.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log_.print("text: SDL_ttf did not start: {}", TTF_GetError());
    if (fontDirectory) {
        // The system's rules and cache folders, but only the fonts of that folder.
        config_ = FcInitLoadConfig();
        if (config_) FcConfigAppFontAddDir(config_, fc(fontDirectory->string()));
    } else {
        config_ = FcInitLoadConfigAndFonts();
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
    if (config_) FcConfigDestroy(config_);
}

FontLibrary::Family& FontLibrary::family(const std::string& name) {
    if (auto it = families_.find(name); it != families_.end()) return it->second;
    Family created;
    if (config_ && ttfReady_) {
        if (PatternPtr pattern = patternFor(name)) {
            const std::string wanted = isSystem(name) ? "" : firstFamily(pattern.get());
            created.chain = sortedFaces(config_, pattern.get(), wanted);
        }
    }
    if (!created.chain.empty()) {
        PatternPtr last(FcPatternCreate());
        FcPatternAddString(last.get(), FC_FAMILY, fc(kLastResortFamily));
        const auto lastResort = sortedFaces(config_, last.get(), kLastResortFamily);
        if (!lastResort.empty()) addFace(created.chain, lastResort.front());
    }
    if (created.chain.empty()) {
        if (isSystem(name)) {
            log_.print("text: no fonts found; texts will not show");
        } else {
            const Family& system = family("");
            if (!system.chain.empty()) {
                log_.print("text: font \"{}\" is not installed; using the system font", name);
            }
            created.chain = system.chain;
        }
    }
    return families_.emplace(name, std::move(created)).first->second;
}

const FontLibrary::Face* FontLibrary::choose(const std::string& name, char32_t codepoint) {
    Family& f = family(name);
    if (f.chain.empty()) return nullptr;
    auto [it, fresh] = f.choice.try_emplace(codepoint, 0);
    if (fresh) {
        for (std::size_t i = 0; i < f.chain.size(); ++i) {
            TTF_Font* probe = open(f.chain[i], kProbeSize);
            if (probe && TTF_GlyphIsProvided32(probe, codepoint)) {
                it->second = i;
                break;
            }
        }
    }
    return &f.chain[it->second];
}

TTF_Font* FontLibrary::open(const Face& face, int pixelSize) {
    auto [it, fresh] = fonts_.try_emplace({face.file, face.index, pixelSize}, nullptr);
    if (fresh && ttfReady_) {
        // At SDL_ttf's 72 dpi a point is a pixel.
        it->second = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!it->second) log_.print("text: cannot open {}: {}", face.file, TTF_GetError());
    }
    return it->second;
}

TTF_Font* FontLibrary::primaryFont(const std::string& name, int pixelSize) {
    Family& f = family(name);
    return f.chain.empty() ? nullptr : open(f.chain.front(), pixelSize);
}

TTF_Font* FontLibrary::fontFor(const std::string& name, char32_t codepoint, int pixelSize) {
    const Face* face = choose(name, codepoint);
    return face ? open(*face, pixelSize) : nullptr;
}

std::string FontLibrary::faceFor(const std::string& name, char32_t codepoint) {
    const Face* face = choose(name, codepoint);
    return face ? face->file : std::string();
}

}  // namespace platform
