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

// Where no size is asked for, faces are probed at this one.
constexpr int kProbeSize = 16;
constexpr const char* kSystemFamily = "DejaVu Sans";
// Has the CJK ideographs and kana that Latin faces lack; tried last.
constexpr const char* kLastResortFamily = "Droid Sans Fallback";
// Tried after a family's own face, in this order: Cyrillic and symbols, then Hangul,
// kana and most ideographs. Fontconfig's rules would rank these first anyway; naming
// them keeps the chains the same without those rules.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "NanumGothic"};

// The families the game's names stand for; when one is missing the whole system is searched.
constexpr const char* kGameFamilies[] = {"Comic Neue", "League Spartan", "Liberation Sans",
                                         "DejaVu Sans"};
// Where this platform's font packages put the game's faces and their fallbacks. Reading
// only these folders' caches spares start-up the system's configuration files and every
// other font folder.
constexpr const char* kGameFontFolders[] = {
    "/usr/share/fonts/opentype/comic-neue",  "/usr/share/fonts/opentype/league-spartan",
    "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/nanum",       "/usr/share/fonts/truetype/droid",
};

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

struct Alias {
    const char* name;
    const char* family;
    int weight;
};
constexpr Alias kAliases[] = {
    {"GosmickSansBold", "Comic Neue", FC_WEIGHT_BOLD},
    {"DIN-Black", "League Spartan", FC_WEIGHT_BLACK},
    {"Arial", "Liberation Sans", -1},
    {"", kSystemFamily, -1},
    {"system", kSystemFamily, -1},
};

const Alias* aliasOf(const std::string& name) {
    for (const Alias& alias : kAliases) {
        if (name == alias.name) return &alias;
    }
    return nullptr;
}

// The faces that stand for the game's family names on this platform.
PatternPtr patternFor(const std::string& name) {
    if (const Alias* alias = aliasOf(name)) {
        PatternPtr p(FcPatternCreate());
        FcPatternAddString(p.get(), FC_FAMILY, fc(alias->family));
        for (const char* fallback : kFallbackFamilies) {
            FcPatternAddString(p.get(), FC_FAMILY, fc(fallback));
        }
        if (alias->weight >= 0) FcPatternAddInteger(p.get(), FC_WEIGHT, alias->weight);
        return p;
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

bool hasEveryFamily(FcConfig* config, const std::vector<std::string>& families) {
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts) return families.empty();
    return std::all_of(families.begin(), families.end(), [&](const std::string& family) {
        for (int i = 0; i < fonts->nfont; ++i) {
            if (hasFamily(fonts->fonts[i], family)) return true;
        }
        return false;
    });
}

}  // namespace

FcConfig* FontLibrary::configOf(const std::vector<std::string>& folders,
                                const std::vector<std::string>& families) {
    std::string xml = "<fontconfig>";
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) xml += "<dir>" + folder + "</dir>";
    }
    // The caches fc-cache wrote for the system, then the user's.
    xml += "<cachedir>/var/cache/fontconfig</cachedir>"
           "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    const bool built = FcConfigParseAndLoadFromMemory(
                           config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) &&
                       FcConfigBuildFonts(config) && hasEveryFamily(config, families);
    if (!built) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

FcConfig* FontLibrary::systemConfig() {
    if (!systemConfig_ && !systemTried_) {
        systemTried_ = true;
        systemConfig_ = FcInitLoadConfigAndFonts();
    }
    return systemConfig_;
}

FontLibrary::FontLibrary(Log& log, std::optional<std::filesystem::path> fontDirectory) : log_(log) {
    // SDL_ttf counts its users, so every library pairs one TTF_Init with one TTF_Quit.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log_.print("text: SDL_ttf did not start: {}", TTF_GetError());
    if (fontDirectory) {
        // The system's rules and cache folders, but only the fonts of that folder.
        config_ = FcInitLoadConfig();
        if (config_) FcConfigAppFontAddDir(config_, fc(fontDirectory->string()));
        systemConfig_ = config_;  // that folder stands for the system's fonts too
        systemTried_ = true;
    } else {
        config_ = configOf({std::begin(kGameFontFolders), std::end(kGameFontFolders)},
                           {std::begin(kGameFamilies), std::end(kGameFamilies)});
        // Packages that put them elsewhere, or a family missing: the whole system, as fontconfig finds it.
        if (!config_) config_ = systemConfig();
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
    if (systemConfig_ && systemConfig_ != config_) FcConfigDestroy(systemConfig_);
    if (config_) FcConfigDestroy(config_);
}

FontLibrary::Family& FontLibrary::family(const std::string& name) {
    if (auto it = families_.find(name); it != families_.end()) return it->second;
    Family created;
    // A name of the game's is looked up among the game's faces; any other among all
    // the system's, read only when such a name is first asked for.
    FcConfig* config = aliasOf(name) ? config_ : systemConfig();
    if (config && ttfReady_) {
        if (PatternPtr pattern = patternFor(name)) {
            const std::string wanted = isSystem(name) ? "" : firstFamily(pattern.get());
            created.chain = sortedFaces(config, pattern.get(), wanted);
        }
    }
    if (!created.chain.empty()) {
        PatternPtr last(FcPatternCreate());
        FcPatternAddString(last.get(), FC_FAMILY, fc(kLastResortFamily));
        const auto lastResort = sortedFaces(config, last.get(), kLastResortFamily);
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

const FontLibrary::Face* FontLibrary::choose(const std::string& name, char32_t codepoint,
                                             int probeSize) {
    Family& f = family(name);
    if (f.chain.empty()) return nullptr;
    auto [it, fresh] = f.choice.try_emplace(codepoint, 0);
    if (fresh) {
        for (std::size_t i = 0; i < f.chain.size(); ++i) {
            TTF_Font* probe = open(f.chain[i], probeSize);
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
        auto& file = files_.try_emplace(face.file, MappedFile::open(face.file)).first->second;
        if (!file) {
            log_.print("text: cannot open {}: it cannot be read", face.file);
            return nullptr;
        }
        const auto bytes = file->bytes();
        SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // At SDL_ttf's 72 dpi a point is a pixel. The font frees `in` when it closes.
        it->second = TTF_OpenFontIndexRW(in, 1, pixelSize, face.index);
        if (!it->second) log_.print("text: cannot open {}: {}", face.file, TTF_GetError());
    }
    return it->second;
}

TTF_Font* FontLibrary::primaryFont(const std::string& name, int pixelSize) {
    Family& f = family(name);
    return f.chain.empty() ? nullptr : open(f.chain.front(), pixelSize);
}

TTF_Font* FontLibrary::fontFor(const std::string& name, char32_t codepoint, int pixelSize) {
    // Probed at the size asked for, so the face chosen is opened once, not twice.
    const Face* face = choose(name, codepoint, pixelSize);
    return face ? open(*face, pixelSize) : nullptr;
}

std::string FontLibrary::faceFor(const std::string& name, char32_t codepoint) {
    const Face* face = choose(name, codepoint, kProbeSize);
    return face ? face->file : std::string();
}

}  // namespace platform
