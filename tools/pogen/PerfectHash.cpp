/*
 * Has gperf compute a perfect hash for the message keys and reads the numbers back out of the C
 * source it writes. The keys go to a file in the work directory, gperf runs as a child process,
 * and regular expressions pick positions, constants and association values from its output. The
 * result is then tried on every key with the same hash function that callers use, so a table this
 * form cannot represent is refused. Any failure sets the error text and returns nothing.
 */
#include "PerfectHash.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Literal.h"

namespace pogen {
namespace {

// gperf itself, without a shell, so no key or path is ever read as a command.
bool runGperf(const std::string& gperf, const std::string& input, const std::string& output,
              std::string& error) {
    const pid_t child = fork();
    if (child < 0) {
        error = "cannot start gperf";
        return false;
    }
    if (child == 0) {
        const std::string outputOption = "--output-file=" + output;
        // "-E" makes gperf write its constants as enum entries, giving the "NAME = number" form
        // that `constant` searches for. execl returns only when it fails.
        execl(gperf.c_str(), gperf.c_str(), "-L", "ANSI-C", "-C", "-E", outputOption.c_str(),
              input.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stream buffers copied from the parent, which exit
        // would run and flush a second time. The nonzero status makes the parent report failure.
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit status, so WIFEXITED is asked before WEXITSTATUS.
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gperf (" + gperf + ") failed on " + input;
        return false;
    }
    return true;
}

std::optional<std::size_t> constant(const std::string& text, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(name + R"(\s*=\s*(\d+))"))) return std::nullopt;
    return std::stoul(m[1]);
}

// "1-2,13" or "1,3,$" into positions.
bool readPositions(const std::string& list, std::vector<std::size_t>& positions) {
    std::istringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (part == "$") {
            positions.push_back(PerfectHash::kLastByte);
            continue;
        }
        const auto dash = part.find('-');
        try {
            // Without a dash, substr takes the whole part and the range is one position long:
            // "1-2,13" gives 1, 2, 13.
            const std::size_t from = std::stoul(part.substr(0, dash));
            const std::size_t to = dash == std::string::npos ? from : std::stoul(part.substr(dash + 1));
            // Position 0 is refused because it is the value of kLastByte and would silently mean
            // the last byte. A backward range such as "3-1" is refused too.
            if (from == 0 || to < from) return false;
            for (std::size_t p = from; p <= to; ++p) positions.push_back(p);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

}  // namespace

unsigned PerfectHash::hash(const std::string& text) const {
    // With positions {1, kLastByte}, "Go" hashes to 2 + assoValues['G'] + assoValues['o'].
    // Positions beyond the end of a text add nothing, so short and empty texts need no special
    // case.
    unsigned value = static_cast<unsigned>(text.size());
    for (std::size_t p : positions) {
        if (p == kLastByte) {
            if (!text.empty()) value += assoValues[static_cast<unsigned char>(text.back())];
        } else if (text.size() >= p) {
            value += assoValues[static_cast<unsigned char>(text[p - 1])];
        }
    }
    return value;
}

std::optional<PerfectHash> generatePerfectHash(const std::string& gperf,
                                               const std::vector<std::string>& keys,
                                               const std::string& workDirectory,
                                               std::string& error) {
    const std::string input = workDirectory + "/po_keys.gperf";
    const std::string output = workDirectory + "/po_keys.c";
    {
        // The enclosing block matters: leaving it closes the stream, so all keys are on disk
        // before gperf opens the file.
        std::ofstream out(input);
        out << "%%\n";
        // Written as quoted literals, since a bare comma or line break in a key would end the
        // keyword for gperf.
        for (const std::string& key : keys) out << cppLiteral(key) << "\n";
        out << "%%\n";
        if (!out) {
            error = "cannot write " + input;
            return std::nullopt;
        }
    }
    if (!runGperf(gperf, input, output, error)) return std::nullopt;
    std::ifstream in(output);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    PerfectHash hash;
    std::smatch m;
    // gperf without key positions (all keys told apart by length) is read as none.
    if (std::regex_search(text, m, std::regex(R"(Computed positions: -k'([^']*)')"))) {
        if (!m[1].str().empty() && !readPositions(m[1], hash.positions)) {
            error = "gperf chose key positions this generator cannot read: " + m[1].str();
            return std::nullopt;
        }
    }
    const auto total = constant(text, "TOTAL_KEYWORDS"), minLength = constant(text, "MIN_WORD_LENGTH"),
               maxLength = constant(text, "MAX_WORD_LENGTH"), minHash = constant(text, "MIN_HASH_VALUE"),
               maxHash = constant(text, "MAX_HASH_VALUE");
    if (!total || !minLength || !maxLength || !minHash || !maxHash) {
        error = "gperf's output lacks its constants";
        return std::nullopt;
    }
    hash.totalKeywords = *total;
    hash.minWordLength = *minLength;
    hash.maxWordLength = *maxLength;
    hash.minHashValue = *minHash;
    hash.maxHashValue = *maxHash;

    // One more than the highest slot, so a byte with this value pushes a text out of range.
    // Without positions `hash` never reads the table and this filling stays.
    hash.assoValues.fill(static_cast<unsigned>(hash.maxHashValue + 1));
    if (!hash.positions.empty()) {
        if (!std::regex_search(text, m, std::regex(R"(asso_values\[\]\s*=\s*\{([^}]*)\})"))) {
            error = "gperf's output lacks its association table";
            return std::nullopt;
        }
        std::istringstream values(m[1].str());
        std::string value;
        std::size_t i = 0;
        while (std::getline(values, value, ',')) {
            // Values past the 256th are left unread; the slot check below decides whether the
            // first 256 are enough.
            if (i == hash.assoValues.size()) break;
            hash.assoValues[i++] = static_cast<unsigned>(std::stoul(value));
        }
        if (i != hash.assoValues.size()) {
            error = "gperf's association table has " + std::to_string(i) + " values, not 256";
            return std::nullopt;
        }
    }

    // gperf may fold bytes or shift them ("str[4]+1") for awkward key sets; this
    // form holds none of that, so the tables must give every key its own slot.
    std::set<unsigned> taken;
    for (const std::string& key : keys) {
        const unsigned slot = hash.hash(key);
        // `insert` reports false when the slot is already taken, which catches colliding keys and
        // also a key listed twice.
        if (slot < hash.minHashValue || slot > hash.maxHashValue || !taken.insert(slot).second) {
            error = "gperf's tables do not give \"" + key + "\" a slot of its own";
            return std::nullopt;
        }
    }
    if (hash.totalKeywords != keys.size()) {
        error = "gperf counted " + std::to_string(hash.totalKeywords) + " keys, not " +
                std::to_string(keys.size());
        return std::nullopt;
    }
    return hash;
}

}  // namespace pogen
