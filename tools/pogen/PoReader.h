#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Problems.h"

namespace pogen {

// One translated message of a PO file, as the file has it.
struct PoMessage {
    std::string msgid;
    std::optional<std::string> msgidPlural;
    std::vector<std::string> msgstr;  // one text, or the plural forms in order
    std::size_t line = 0;             // of its msgid
    bool fuzzy = false;
};

struct PoFile {
    std::string path;
    std::string header;  // the header entry's text, fields one per line
    std::size_t headerLine = 0;
    std::vector<PoMessage> messages;  // without the header and obsolete entries
};

// Reads a PO file (or template) through libgettextpo. Syntax errors land in
// `problems` with their lines; nothing comes back when the file cannot be used.
std::optional<PoFile> readPoFile(const std::string& path, Problems& problems);

// The value of a header field ("Plural-Forms"), without its line end.
std::optional<std::string> headerField(const std::string& header, const std::string& field);

}  // namespace pogen
