#include "platform/sprite/SpriteSheet.h"

#include <algorithm>
#include <fstream>

#include "platform/sprite/SheetDescriptor.h"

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
    std::string fault;
    auto read = readSheetDescriptor(text, fault);
    if (!read) {
        whyNot = "sprite sheet " + descriptor.string() + " cannot be used: " + fault;
        return nullptr;
    }
    auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
    sheet->imagePath_ = imagePath;
    sheet->pixelsPerUnit_ = pixelsPerUnit;
    sheet->frames_ = std::move(read->frames);
    sheet->sets_ = std::move(read->sets);
    return sheet;
}

}  // namespace platform
