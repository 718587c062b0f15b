// artgen: draws every picture of the game, at normal and double resolution,
// into assets/ (images, sprite sheets and their descriptors, the manifest).
//   artgen --out .                 regenerate everything under ./assets
//   artgen --check --out .         exit 1 when the committed files differ
//   artgen --only assets/boss --contact /tmp/boss.png --out /tmp/try
//   artgen --icons build/icons       the game's icon in the desktop's sizes
#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Manifest.h"
#include "Registry.h"
#include "Render.h"
#include "Sheet.h"

namespace {

using namespace artgen;

// The build's macros decide which groups are registered. A build lacking one draws none of its
// entries, and they are absent from the manifest too, as that is made from this registry.
Registry everything() {
    Registry r;
#ifdef ARTGEN_HAS_CHARACTERS
    registerCharacters(r);
#endif
#ifdef ARTGEN_HAS_KNIGHT
    registerKnight(r);
#endif
#ifdef ARTGEN_HAS_BOSS
    registerBoss(r);
#endif
#ifdef ARTGEN_HAS_SCENERY
    registerScenery(r);
#endif
#ifdef ARTGEN_HAS_SIGNS
    registerSigns(r);
#endif
#ifdef ARTGEN_HAS_SHOP
    registerShop(r);
#endif
#ifdef ARTGEN_HAS_DEMO
    registerDemo(r);
#endif
    return r;
}

// An empty list selects everything. Prefixes are compared as plain text, not folder by folder, so
// "assets/boss" matches both "assets/boss/a.png" and "assets/bossBar.png".
bool wanted(const std::string& path, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    for (const auto& prefix : only) {
        // The search may match only at position 0, which makes rfind a starts-with test.
        if (path.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

Registry filtered(const Registry& all, const std::vector<std::string>& only) {
    Registry out;
    for (const auto& image : all.images()) {
        if (wanted(image.path, only)) out.add(image);
    }
    for (const auto& sheet : all.sheets()) {
        if (wanted(sheet.path, only)) out.add(sheet);
    }
    return out;
}

// A file that can't be opened reads as an empty string. In a check it therefore counts as
// different, since the texts compared here end in a newline and are never empty. Binary mode keeps
// line endings as they are on disk.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes or, when checking, compares; returns false on a difference or failure.
class Output {
public:
    Output(std::filesystem::path root, bool check) : root_(std::move(root)), check_(check) {}

    bool png(cairo_surface_t* surface, const std::string& path) {
        const auto full = root_ / path;
        if (check_) return report(samePixels(surface, full), path);
        return report(writePng(surface, full), path);
    }
    bool text(const std::string& content, const std::string& path) {
        const auto full = root_ / path;
        if (check_) return report(readFile(full) == content, path);
        // An ofstream creates the file but not its folders, so these must exist first.
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return report(true, path);
    }

private:
    // Hands `ok` back unchanged, so callers can report and return in one step; only the wording
    // depends on the mode.
    bool report(bool ok, const std::string& path) {
        if (!ok)
            std::fprintf(stderr, "artgen: %s %s\n", path.c_str(),
                         check_ ? "differs from what artgen makes" : "could not be written");
        return ok;
    }
    std::filesystem::path root_;
    bool check_;
};

// Looks for one pixel that isn't fully transparent. It expects four bytes a pixel with alpha in
// the last, as cairo's ARGB32 lies in memory on little-endian machines.
bool drewSomething(cairo_surface_t* s) {
    const int h = cairo_image_surface_get_height(s), stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int i = 0; i < h * stride; i += 4) {
        if (data[i + 3] != 0) return true;
    }
    return false;
}

// The icon drawn afresh at each size, not scaled from one picture: small sizes stay sharp.
bool writeIcons(const Registry& all, const std::filesystem::path& dir) {
    constexpr const char* kIcon = "assets/icon.png";
    for (const auto& image : all.images()) {
        if (image.path != kIcon) continue;
        bool ok = true;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // The scale comes from the width alone: an icon 64 units wide is drawn at 0.25 for
            // size 16 and at 8 for size 512. The folder name gives the size twice, so it fits only
            // a square icon.
            Surface s = renderImage(image, size / image.width);
            const auto file = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                              "vellomire.png";
            std::filesystem::create_directories(file.parent_path());
            if (!writePng(s.get(), file)) {
                std::fprintf(stderr, "artgen: %s could not be written\n", file.c_str());
                // A failed size doesn't stop the others; it only turns the final result to false.
                ok = false;
            }
        }
        return ok;
    }
    std::fprintf(stderr, "artgen: no %s is registered\n", kIcon);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures into assets/."};
    std::filesystem::path out = ".";
    std::vector<std::string> only;
    std::filesystem::path contact;
    bool check = false;
    std::filesystem::path icons;
    app.add_option("--out", out, "folder that receives assets/ (default: here)");
    app.add_option("--only", only, "only the entries whose path starts so (repeatable)");
    app.add_option("--contact", contact, "also write a contact sheet of the entries as PNG");
    app.add_flag("--check", check, "compare with the files in --out instead of writing");
    app.add_option("--icons", icons,
                   "only write the game's icon as DIR/<n>x<n>/apps/vellomire.png in the "
                   "sizes desktops ask for");
    CLI11_PARSE(app, argc, argv);
    // An icon run ends here, so --out, --only, --check and --contact have no effect on it.
    if (!icons.empty()) return writeIcons(everything(), icons) ? 0 : 1;

    const Registry all = everything();
    // Images and sheets share one set, so a path may not be used by one of each either. The full
    // registry is searched, not the --only selection, so a partial run still stops at a duplicate
    // elsewhere, before anything is written.
    std::set<std::string> paths;
    for (const auto& image : all.images()) {
        if (!paths.insert(image.path).second) {
            std::fprintf(stderr, "artgen: %s is registered twice\n", image.path.c_str());
            return 1;
        }
    }
    for (const auto& sheet : all.sheets()) {
        if (!paths.insert(sheet.path).second) {
            std::fprintf(stderr, "artgen: %s is registered twice\n", sheet.path.c_str());
            return 1;
        }
    }
    const Registry chosen = filtered(all, only);
    Output output(out, check);
    bool ok = true;
    for (const ImageEntry& image : chosen.images()) {
        for (double scale : {1.0, 2.0}) {
            Surface s = renderImage(image, scale);
            // An empty picture is reported and fails the run, but it still goes on to be written
            // or compared.
            if (!drewSomething(s.get())) {
                std::fprintf(stderr, "artgen: %s drew nothing\n", image.path.c_str());
                ok = false;
            }
            // The call stands before `&& ok` on purpose: the other way round, one earlier failure
            // would skip every later file through short-circuiting.
            ok = output.png(s.get(), twinName(image.path, scale)) && ok;
        }
    }
    for (const SheetEntry& sheet : chosen.sheets()) {
        // Computed once and given to both scales, so the normal and the double sheet are built
        // from the same rectangles.
        const auto unscaled = unscaledRects(sheet);
        for (double scale : {1.0, 2.0}) {
            BuiltSheet built = buildSheet(sheet, scale, unscaled);
            const std::string base = scale >= 2 ? sheet.path + "@2" : sheet.path;
            ok = output.png(built.image.get(), base + ".png") && ok;
            // The check compares text byte for byte, so changing the indent of 1 or the final
            // newline makes every committed descriptor differ.
            ok = output.text(built.descriptor.dump(1) + "\n", base + ".json") && ok;
        }
    }
    // The manifest covers all entries, so a run limited by --only neither writes nor checks it.
    if (only.empty()) ok = output.text(manifest(all).dump(1) + "\n", "assets/manifest.json") && ok;
    // Written even with --check, at the path as given rather than below --out, and showing only
    // the chosen entries.
    if (!contact.empty() && !writeContactSheet(chosen, contact)) {
        std::fprintf(stderr, "artgen: the contact sheet could not be written\n");
        ok = false;
    }
    // Lets go of cairo's and fontconfig's caches, so leak checks see only real leaks.
    cairo_debug_reset_static_data();
    // Must follow cairo's reset, because cairo's font caches hold fontconfig objects. The surfaces
    // drawn above are already gone, each having ended with its loop pass.
    FcFini();
    return ok ? 0 : 1;
}
