#pragma once

#include "platform/display/Matrix.h"

namespace platform {

struct Screen;

// Where the content area lands in a window: scaled uniformly to fit, centred,
// with bars on the two sides that are too long. Windows measure positions in
// points and draw in pixels; on HiDPI screens a point is several pixels, and
// the pixels decide the scale.
struct Letterbox {
    double contentWidth = 480, contentHeight = 320;
    int windowWidth = 480, windowHeight = 320;      // points, as mouse events report them
    int drawableWidth = 480, drawableHeight = 320;  // pixels
    double scale = 1;                               // drawable pixels per content unit
    double offsetX = 0, offsetY = 0;                // pixel position of the content origin
    // How far pictures may reach about the content's centre, in content units
    // (the backdrops' bleed): beyond it lie the bars, black. 0 leaves all of the
    // window to the pictures.
    double bleedWidth = 0, bleedHeight = 0;

    static Letterbox fit(double contentWidth, double contentHeight, int windowWidth,
                         int windowHeight, int drawableWidth, int drawableHeight);

    // Content coordinates of the screen's left and top edges (zero or negative).
    double originX() const { return -offsetX / scale; }
    double originY() const { return -offsetY / scale; }

    // Window points to content units and back, keeping fractions of a unit.
    Point windowToContent(Point p) const;
    Point contentToWindow(Point p) const;
    // Content units to drawable pixels.
    Matrix contentToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }

    // Tells the runtime's screen record where its edges are now.
    void applyTo(Screen& screen) const;
};

}  // namespace platform
