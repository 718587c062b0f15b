#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/system/MappedFile.h"

// Opaque handles of SDL_ttf and fontconfig, declared as they do.
typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace platform {

class Log;

// The installed fonts under the game's family names. SDL_ttf draws one face at a
// time, so each family gets a chain of faces and every glyph comes from the first
// face of the chain that has it.
class FontLibrary {
public:
    // With `fontDirectory`, only the fonts in that folder are used, not the system's.
    explicit FontLibrary(Log& log, std::optional<std::filesystem::path> fontDirectory = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The family's own face, whose metrics give line height and baseline. Null
    // when no font at all could be found.
    TTF_Font* primaryFont(const std::string& family, int pixelSize);
    // The font that draws `codepoint`; the primary face when no face has it.
    TTF_Font* fontFor(const std::string& family, char32_t codepoint, int pixelSize);
    // File of the face that `fontFor` uses; empty when there is no font.
    std::string faceFor(const std::string& family, char32_t codepoint);

    struct Face {
        std::string file;
        int index = 0;  // within a collection file
    };

private:
    struct Family {
        std::vector<Face> chain;  // primary first; empty when there are no fonts
        std::unordered_map<char32_t, std::size_t> choice;
    };

    // A configuration of only the fonts in `folders`, read from fontconfig's caches;
    // null unless each of `families` is among them.
    static FcConfig* configOf(const std::vector<std::string>& folders,
                              const std::vector<std::string>& families);
    // Every font of the system, under the system's rules; loaded on first use.
    FcConfig* systemConfig();
    Family& family(const std::string& name);
    // Whether a face has a glyph does not depend on its size: `probeSize` is the
    // size at which faces are opened to ask.
    const Face* choose(const std::string& family, char32_t codepoint, int probeSize);
    TTF_Font* open(const Face& face, int pixelSize);

    Log& log_;
    // Face files, mapped while any face opened from them is open: SDL_ttf then
    // reads them from memory, not with a seek and a read for every table.
    std::map<std::string, std::optional<MappedFile>> files_;
    FcConfig* config_ = nullptr;  // the faces the game's own names use
    FcConfig* systemConfig_ = nullptr;
    bool systemTried_ = false;
    bool ttfReady_ = false;
    std::map<std::string, Family> families_;
    // By face file, face index and pixel size; null once a face failed to open.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace platform
