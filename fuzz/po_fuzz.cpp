// PO files as a translator may send them: the catalogue generator reads the input
// as a locale's PO file and as a template, and runs every check the build runs on
// them (all but gperf's hash, which stands in as the hash of no positions).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Catalogue.h"
#include "PerfectHash.h"
#include "PoReader.h"
#include "Require.h"
#include "Writer.h"

namespace {

namespace fs = std::filesystem;

// libgettextpo reads files only: each process writes its inputs into a folder of
// its own, gone when the process ends.
class InputFile {
public:
    InputFile() {
        std::string folder = (fs::temp_directory_path() / "vellomire-fuzz-po-XXXXXX").string();
        require(::mkdtemp(folder.data()) != nullptr, "a temporary folder can be made");
        folder_ = folder;
    }
    ~InputFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // Named as a locale's file, so that the checks of its name and Language pass.
    fs::path path() const { return folder_ / "de_DE.po"; }

private:
    fs::path folder_;
};

const std::vector<pogen::Key>& gameKeys() {
    static const std::vector<pogen::Key> keys = [] {
        pogen::Problems problems;
        auto read = pogen::readKeys(VELLOMIRE_SOURCE_DIR "/i18n/po/messages.pot", problems);
        require(read.has_value(), "the game's template reads");
        return *read;
    }();
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile input;
    const std::string file = input.path().string();
    const std::vector<pogen::Key>& keys = gameKeys();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        require(static_cast<bool>(out.flush()), "the input is written");
    }
    const pogen::PerfectHash hash;

    // As a template: its keys, each once.
    pogen::Problems templateProblems;
    if (const auto ownKeys = pogen::readKeys(file, templateProblems)) {
        require(templateProblems.empty(), "keys come only from a template without faults");
        (void)pogen::hashSource(hash, *ownKeys);
    } else {
        require(!templateProblems.empty(), "a refused template says why");
    }

    // As the German catalogue against the game's keys.
    pogen::Problems problems;
    const auto po = pogen::readPoFile(file, problems);
    if (!po) {
        require(!problems.empty(), "an unreadable PO file says why");
        return 0;
    }
    const auto catalogue = pogen::checkCatalogue(*po, keys, problems);
    if (!catalogue) {
        require(!problems.empty(), "a refused catalogue says why");
        return 0;
    }
    require(problems.empty(), "a catalogue comes only from a file without faults");
    require(catalogue->plural.has_value() && catalogue->translations.size() == keys.size(),
            "a catalogue has its rule and a slot per key");
    (void)pogen::catalogueSource(*catalogue, keys, hash, "", "");
    return 0;
}
