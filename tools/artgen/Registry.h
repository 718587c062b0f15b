#pragma once

// The manifest of every picture the game loads: plain images and sprite
// sheets. Each domain's drawings register themselves here; the renderer turns
// the manifest into PNG files and sheet descriptors at both resolutions.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// Draws in content units: (0, 0) is the top left of the picture, y down; the
// context is already scaled for the resolution being made (1 or 2), so the same
// code draws both twins. `scale` is there for the rare choice that depends on it
// (hairline widths); most drawings ignore it.
using DrawImage = std::function<void(cairo_t* cr, double scale)>;
// Draws frame `frame` (0-based) of a set, in the set's untrimmed frame of
// `width` × `height` content units.
using DrawFrame = std::function<void(cairo_t* cr, int frame, double scale)>;

struct ImageEntry {
    std::string path;              // "assets/buttons/btBack.png"; the twin is "...@2.png"
    double width = 0, height = 0;  // display size in content units
    DrawImage draw;
};

struct SetEntry {
    std::string name;              // "falling"
    int frameCount = 1;            // frames in the set
    int loopCount = 0;             // 0 repeats, 1 plays once
    double width = 0, height = 0;  // untrimmed frame in content units
    // Where the set's anchor lies in its frame, in content units from the top
    // left; the sets of one sheet line up on it. Defaults to the frame's centre.
    double anchorX = -1, anchorY = -1;
    DrawFrame draw;
};

struct SheetEntry {
    std::string path;            // "assets/characters/goblinTypeA1": descriptor .json, image .png
    std::vector<SetEntry> sets;  // in descriptor order
};

class Registry {
public:
    void add(ImageEntry image) { images_.push_back(std::move(image)); }
    void add(SheetEntry sheet) { sheets_.push_back(std::move(sheet)); }
    const std::vector<ImageEntry>& images() const { return images_; }
    const std::vector<SheetEntry>& sheets() const { return sheets_; }

private:
    std::vector<ImageEntry> images_;
    std::vector<SheetEntry> sheets_;
};

// One per domain, each in tools/artgen/draw/<domain>.cpp.
void registerCharacters(Registry& registry);  // goblins, princesses, the curse on them
void registerKnight(Registry& registry);      // the knight, his shots, pickups, effects
void registerBoss(Registry& registry);        // the airship and everything on it
void registerScenery(Registry& registry);     // skies, planes, home, hearts, help, credits
void registerSigns(Registry& registry);       // title, buttons, HUD labels, signs, digits
void registerShop(Registry& registry);        // store, share, dialogs, small icons
void registerDemo(Registry& registry);        // the stand-in first screen's pictures

}  // namespace artgen
