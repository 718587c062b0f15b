#include "PoReader.h"

#include <gettext-po.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

// libgettextpo keeps a few bytes of every PO file it reads and never frees
// them; under the leak checker they are its own, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgettextpo.so\n";
}
// Quietly: the build's output is no place for the checker's tally.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace pogen {
namespace {

// libgettextpo reports through plain C callbacks, so the problems of the file
// being read are reached through this pointer while `readPoFile` runs.
thread_local Problems* reading = nullptr;
thread_local std::string readingPath;

void note(int severity, const char* filename, std::size_t lineno, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    const std::string file = filename ? filename : readingPath;
    const std::size_t line = lineno == static_cast<std::size_t>(-1) ? 0 : lineno;
    if (reading) reading->add(file, line, text ? text : "unreadable");
}

void xerror(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t,
            int, const char* text) {
    note(severity, filename, lineno, text);
    // A fatal error must not return to the library; nothing can go on after it.
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        for (const Problem& p : reading->list()) {
            std::fprintf(stderr, "%s:%zu: %s\n", p.file.c_str(), p.line, p.message.c_str());
        }
        std::exit(1);
    }
}

void xerror2(int severity, po_message_t, const char* filename1, std::size_t lineno1, std::size_t,
             int, const char* text1, po_message_t, const char*, std::size_t, std::size_t, int,
             const char* text2) {
    const std::string text = std::string(text1 ? text1 : "") + " " + (text2 ? text2 : "");
    xerror(severity, nullptr, filename1, lineno1, 0, 0, text.c_str());
}

const po_xerror_handler handler{xerror, xerror2};

struct FileFree {
    void operator()(po_file_t f) const { po_file_free(f); }
};
struct IteratorFree {
    void operator()(po_message_iterator_t i) const { po_message_iterator_free(i); }
};

// libgettextpo keeps no line of a message in its own file, so the lines of the
// msgid keywords are found by reading the file once more: its quoted strings
// are joined and unescaped the way PO files write them.
std::string unquote(const std::string& line) {
    std::string out;
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (open == std::string::npos || close <= open) return out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 == close) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::map<std::string, std::size_t> msgidLines(const std::string& path) {
    std::map<std::string, std::size_t> lines;
    std::ifstream in(path);
    std::string text;
    std::size_t number = 0, start = 0;
    std::string id;
    bool inId = false;
    auto finish = [&] {
        if (inId) lines.emplace(id, start);
        inId = false;
    };
    while (std::getline(in, text)) {
        ++number;
        if (text.rfind("msgid ", 0) == 0) {
            finish();
            inId = true;
            start = number;
            id = unquote(text);
        } else if (inId && !text.empty() && text[0] == '"') {
            id += unquote(text);
        } else {
            finish();
        }
    }
    finish();
    return lines;
}

}  // namespace

std::optional<PoFile> readPoFile(const std::string& path, Problems& problems) {
    if (!std::ifstream(path)) {
        problems.add(path, 0, "cannot be read");
        return std::nullopt;
    }
    Problems found;
    reading = &found;
    readingPath = path;
    std::unique_ptr<struct po_file, FileFree> file(po_file_read(path.c_str(), &handler));
    reading = nullptr;
    for (const Problem& p : found.list()) problems.add(p.file, p.line, p.message);
    if (!file || !found.empty()) return std::nullopt;

    const auto lines = msgidLines(path);
    auto lineOf = [&](const std::string& msgid) {
        auto it = lines.find(msgid);
        return it == lines.end() ? std::size_t{0} : it->second;
    };

    PoFile po;
    po.path = path;
    // libgettextpo hands back its own copy of the header, which is ours to free.
    if (const char* header = po_file_domain_header(file.get(), nullptr)) {
        po.header = header;
        std::free(const_cast<char*>(header));
    }
    po.headerLine = lineOf("");
    std::unique_ptr<struct po_message_iterator, IteratorFree> it(po_message_iterator(file.get(), nullptr));
    while (po_message_t m = po_next_message(it.get())) {
        if (po_message_is_obsolete(m)) continue;
        const std::string msgid = po_message_msgid(m);
        if (msgid.empty()) continue;  // the header
        PoMessage message{.msgid = msgid, .line = lineOf(msgid), .fuzzy = po_message_is_fuzzy(m) != 0};
        if (const char* plural = po_message_msgid_plural(m)) {
            message.msgidPlural = plural;
            for (int i = 0; const char* form = po_message_msgstr_plural(m, i); ++i) {
                message.msgstr.emplace_back(form);
            }
        } else {
            message.msgstr.emplace_back(po_message_msgstr(m));
        }
        po.messages.push_back(std::move(message));
    }
    return po;
}

std::optional<std::string> headerField(const std::string& header, const std::string& field) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 &&
            line[field.size()] == ':') {
            std::string value = line.substr(field.size() + 1);
            const auto first = value.find_first_not_of(" \t");
            return first == std::string::npos ? std::string() : value.substr(first);
        }
    }
    return std::nullopt;
}

}  // namespace pogen
