#include "platform/sprite/SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

const SpriteSetRecord* SpriteSheet::set(const std::string& name) const {
    for (const auto& s : sets_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SpriteFrame& SpriteSheet::frameOf(const SpriteSetRecord& set, int n) const {
    const int index = std::clamp(set.startFrame - 1 + n - 1, 0, int(frames_.size()) - 1);
    return frames_[static_cast<std::size_t>(index)];
}

std::shared_ptr<const SpriteSheet> SpriteSheet::load(const std::filesystem::path& descriptor,
                                                     const std::string& imagePath,
                                                     double pixelsPerUnit, std::string& whyNot) {
    // Read whole, then parsed from memory: the parser reads a stream a character at a time.
    std::ifstream in(descriptor, std::ios::binary);
    std::string text;
    if (in) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(descriptor, ec);
        if (!ec) text.resize(size);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (!in && !in.eof()) {
        whyNot = "sprite sheet " + descriptor.string() + " cannot be read";
        return nullptr;
    }
    const auto d = nlohmann::json::parse(text, nullptr, false);
    auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
    sheet->imagePath_ = imagePath;
    sheet->pixelsPerUnit_ = pixelsPerUnit;
    try {
        if (!d.is_object()) throw std::runtime_error("not a sheet descriptor");
        for (const auto& f : d.at("frames")) {
            const auto& r = f.at("textureRect");
            const auto& offset = f.at("spriteColorRect");
            const auto& source = f.at("spriteSourceSize");
            sheet->frames_.push_back({r.at("x"), r.at("y"), r.at("width"), r.at("height"),
                                      offset.at("x"), offset.at("y"), source.at("width"),
                                      source.at("height")});
        }
        for (const auto& s : d.at("sets")) {
            SpriteSetRecord set;
            set.name = s.at("name");
            set.startFrame = s.at("startFrame");
            set.frameCount = s.at("frameCount");
            set.frameRate = s.at("frameRate");
            set.loopCount = s.at("loopCount");
            set.xReference = s.value("xReference", 0.0);
            set.yReference = s.value("yReference", 0.0);
            set.sourceWidth = s.at("spriteSourceSize").at("width");
            set.sourceHeight = s.at("spriteSourceSize").at("height");
            if (s.contains("unscaledSpriteRect")) {
                const auto& u = s["unscaledSpriteRect"];
                set.unscaledX = u.at("x"), set.unscaledY = u.at("y");
                set.unscaledWidth = u.at("width"), set.unscaledHeight = u.at("height");
            }
            const bool inside = set.frameCount > 0 && set.startFrame >= 1 &&
                                set.startFrame - 1 + set.frameCount <= int(sheet->frames_.size());
            if (!inside) throw std::runtime_error("set \"" + set.name + "\" runs past the frames");
            sheet->sets_.push_back(std::move(set));
        }
        if (sheet->sets_.empty()) throw std::runtime_error("no sets");
    } catch (const std::exception& e) {
        whyNot = "sprite sheet " + descriptor.string() + " cannot be used: " + e.what();
        return nullptr;
    }
    return sheet;
}

}  // namespace platform
