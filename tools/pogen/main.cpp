// pogen: turns the PO files of i18n/po into the game's message catalogues and
// the perfect hash they share, as C++ sources. Any fault in a PO file stops it
// with the file and line, so a broken translation never reaches a build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "PerfectHash.h"
#include "PoReader.h"
#include "Writer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: pogen --gperf PATH --templates DIR --keys messages.pot --out DIR LOCALE.po...\n";

struct Options {
    std::string gperf, templates, keys, out;
    std::vector<std::string> poFiles;
};

// Succeeds only when all four options and at least one PO file are given. A repeated option keeps
// its last value, while PO files add up in the order given.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value, so the loop does not take it for a PO file. The value is not
        // inspected: "--out --keys" sets the output directory to "--keys".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--gperf" || arg == "--templates" || arg == "--keys" || arg == "--out") {
            std::string& into = arg == "--gperf"       ? options.gperf
                                : arg == "--templates" ? options.templates
                                : arg == "--keys"      ? options.keys
                                                       : options.out;
            if (!value(into)) return false;
        } else if (!arg.empty() && arg[0] == '-') {
            // A PO file whose name starts with a dash has to be passed as "./-name.po".
            return false;
        } else {
            options.poFiles.push_back(arg);
        }
    }
    return !options.gperf.empty() && !options.templates.empty() && !options.keys.empty() &&
           !options.out.empty() && !options.poFiles.empty();
}

int report(const pogen::Problems& problems) {
    for (const pogen::Problem& p : problems.list()) {
        if (p.line) {
            std::fprintf(stderr, "%s:%zu: %s\n", p.file.c_str(), p.line, p.message.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", p.file.c_str(), p.message.c_str());
        }
    }
    return 1;
}

// Only a file that cannot be opened counts as a failure, and then the text is left as it was. An
// empty file gives an empty text and true.
bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Written beside its final name and renamed over it, so a build that stops
// midway never leaves half a source behind.
bool writeWhole(const fs::path& path, const std::string& text) {
    // The temporary file lies in the same directory as the target, which keeps the rename within
    // one file system.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed open needs no check of its
        // own, because the stream stays in its failed state and the test after flush catches it.
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

// Exits with 2 for a wrong command line, 1 for any reported problem and 0 on success. Output is
// generated only after every input has been read and checked.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    pogen::Problems problems;
    const auto keys = pogen::readKeys(options.keys, problems);
    if (!keys) return report(problems);

    std::vector<pogen::Catalogue> catalogues;
    for (const std::string& path : options.poFiles) {
        const auto po = pogen::readPoFile(path, problems);
        // A faulty file does not end the loop, so one run reports the problems of all PO files
        // together.
        if (!po) continue;
        if (auto catalogue = pogen::checkCatalogue(*po, *keys, problems)) {
            catalogues.push_back(std::move(*catalogue));
        }
    }
    if (!problems.empty()) return report(problems);

    std::string headerTemplate, footerTemplate;
    const std::string headerPath = options.templates + "/catalogue.header.cpp.in";
    const std::string footerPath = options.templates + "/catalogue.footer.cpp.in";
    if (!readWhole(headerPath, headerTemplate)) problems.add(headerPath, 0, "cannot be read");
    if (!readWhole(footerPath, footerTemplate)) problems.add(footerPath, 0, "cannot be read");
    if (!problems.empty()) return report(problems);

    std::error_code ec;
    // The error code keeps this call from throwing. If the directory cannot be made, the writes
    // below fail and report it.
    fs::create_directories(options.out, ec);
    std::vector<std::string> msgids;
    for (const pogen::Key& key : *keys) msgids.push_back(key.msgid);
    std::string error;
    // Has to come before any source is written, since the slot numbers in every catalogue depend
    // on it.
    const auto hash = pogen::generatePerfectHash(options.gperf, msgids, options.out, error);
    if (!hash) {
        problems.add(options.keys, 0, error);
        return report(problems);
    }

    const fs::path out = options.out;
    // After the first failed write the && chain skips all later ones, though files already renamed
    // into place stay.
    bool written = writeWhole(out / "po_hash.h", pogen::hashHeader(*hash)) &&
                   writeWhole(out / "po_hash.cpp", pogen::hashSource(*hash, *keys));
    std::vector<std::string> locales;
    for (const pogen::Catalogue& catalogue : catalogues) {
        locales.push_back(catalogue.locale);
        written = written && writeWhole(out / (catalogue.locale + ".cpp"),
                                        pogen::catalogueSource(catalogue, *keys, *hash,
                                                               headerTemplate, footerTemplate));
    }
    // Comes last, so a new registry appears only once the source of each locale it names has been
    // written.
    written = written && writeWhole(out / "langs.cpp", pogen::registrySource(locales));
    if (!written) {
        problems.add(options.out, 0, "cannot be written");
        return report(problems);
    }
    std::printf("pogen: %zu catalogues, %zu keys, slots %zu..%zu\n", catalogues.size(),
                keys->size(), hash->minHashValue, hash->maxHashValue);
    return 0;
}
