/*
 * Creates the leaf shapes by copying a definition into a new object, and works out the size of a
 * text. Rectangles and images take their size as given, while a text gets its size from its
 * measurer, or from an estimate when it has none.
 */
#include "platform/display/Shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextMeasurer.h"

namespace platform {

void Rect::applyDef(const RectDef& def) {
    x = def.x;
    y = def.y;
    setSize(def.width, def.height);
    fill = def.fill;
    stroke = def.stroke;
    strokeWidth = def.strokeWidth;
}

std::shared_ptr<Rect> Rect::create(const RectDef& def) {
    auto r = std::shared_ptr<Rect>(new Rect());
    r->applyDef(def);
    return r;
}

std::shared_ptr<RoundedRect> RoundedRect::create(const RectDef& def) {
    auto r = std::shared_ptr<RoundedRect>(new RoundedRect());
    r->applyDef(def);
    r->cornerRadius = def.cornerRadius;
    return r;
}

std::shared_ptr<Image> Image::create(const ImageDef& def) {
    auto img = std::shared_ptr<Image>(new Image());
    img->path = def.path;
    img->x = def.x;
    img->y = def.y;
    img->setSize(def.width, def.height);
    return img;
}

std::shared_ptr<Text> Text::create(const TextDef& def) {
    auto t = std::shared_ptr<Text>(new Text());
    t->font = def.font;
    t->fontSize = def.fontSize;
    t->wrapWidth = def.width;
    t->color = def.color;
    t->align = def.align;
    t->x = def.x;
    t->y = def.y;
    t->measurer_ = def.measurer;
    // Comes last, because measuring reads the font, size, wrap width, alignment and measurer set
    // above.
    t->setText(def.text);
    return t;
}

void Text::setText(std::string text) {
    text_ = std::move(text);
    measure();
}

// Runs only from setText, so writing font, fontSize or wrapWidth directly leaves the old size in
// place until the text is set again.
void Text::measure() {
    if (measurer_) {
        const Size size = measurer_->measure(text_, {font, fontSize, wrapWidth, align});
        setSize(size.width, size.height);
        return;
    }
    // Without font metrics: an average glyph is about 0.55 em wide, a line 1.2 em high.
    std::size_t glyphs = 0;
    for (unsigned char c : text_) {
        if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes
    }
    const double lineWidth = static_cast<double>(glyphs) * fontSize * 0.55;
    const double lineHeight = fontSize * 1.2;
    if (wrapWidth > 0 && lineWidth > wrapWidth) {
        // 20 glyphs at size 10 come to 110 wide; wrapped at 50 that is 2.2, rounded up to 3 lines
        // of 12, so the box is 50 by 36.
        setSize(wrapWidth, std::ceil(lineWidth / wrapWidth) * lineHeight);
    } else {
        setSize(wrapWidth > 0 ? wrapWidth : lineWidth, lineHeight);
    }
}

}  // namespace platform
