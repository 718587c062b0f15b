/*
 * Turns a PO template into an ordered list of keys, then checks translated PO files against that
 * list. The keys have to be read first, since a key's index in that list is also the index of its
 * forms in a catalogue's translations. Checking a catalogue goes from file name and header to the
 * plural rule and then the messages, because the rule settles how many forms a message needs.
 * Faults are gathered in the caller's Problems instead of stopping at the first, and a result is
 * returned only when the check added none.
 */
#include "Catalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>

namespace pogen {
namespace {

// The printf directives of a text in order ("%d", "%s"); "%%" is a plain percent.
std::optional<std::vector<std::string>> directives(const std::string& text) {
    std::vector<std::string> found;
    static const std::regex directive(R"(%(%|[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z|j|t|L)?[diouxXeEfFgGaAcsp]))");
    // `at` moves past each whole match, so the second half of "%%" is not read as a new directive.
    // "%d of %s" gives {"%d", "%s"}, while "100%%" gives an empty list.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        std::smatch m;
        const std::string rest = text.substr(at);
        // The match must start at the "%" itself. A percent that begins no directive, as at the
        // end of "50%", makes the whole text unreadable and yields nothing, which differs from an
        // empty list. Since a space is a flag, "100% sure" does match, as "% s".
        if (!std::regex_search(rest, m, directive, std::regex_constants::match_continuous)) {
            return std::nullopt;
        }
        if (m.str() != "%%") found.push_back(m.str());
        at += m.length();
    }
    return found;
}

bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 0x6, so two bytes. A
        // continuation byte in this place, such as 0x80, fits no pattern and gets 0.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is tested before the inner loop, which would otherwise read past a sequence
        // cut off at the end of the text.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

// "nplurals=3; plural=(...);" into its two halves.
bool readPluralForms(const std::string& value, std::size_t& nplurals, std::string& expression) {
    static const std::regex form(R"(^\s*nplurals\s*=\s*([0-9]+)\s*;\s*plural\s*=\s*([^;]+);?\s*$)");
    std::smatch m;
    // The whole value must match, and the last ";" may be absent. "nplurals=2; plural=(n != 1);"
    // gives 2 and "(n != 1)".
    if (!std::regex_match(value, m, form)) return false;
    // More digits than a count holds are no count either.
    const std::string count = m[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), nplurals);
    if (error != std::errc{} || end != count.data() + count.size()) return false;
    expression = m[2];
    return true;
}

}  // namespace

std::optional<std::vector<Key>> readKeys(const std::string& templatePath, Problems& problems) {
    auto po = readPoFile(templatePath, problems);
    if (!po) return std::nullopt;
    std::vector<Key> keys;
    std::map<std::string, std::size_t> seen;
    for (const PoMessage& m : po->messages) {
        // The first entry of a repeated msgid wins; later ones are reported and skipped, so the
        // remaining keys are still checked in the same run.
        if (!seen.emplace(m.msgid, m.line).second) {
            problems.add(templatePath, m.line, "\"" + m.msgid + "\" is a key twice");
            continue;
        }
        keys.push_back({m.msgid, m.msgidPlural});
    }
    if (keys.empty()) problems.add(templatePath, 0, "holds no message keys");
    // Looks at the whole list, so a problem recorded before this call also withholds the keys.
    // checkCatalogue counts only its own.
    if (!problems.empty()) return std::nullopt;
    return keys;
}

std::optional<Catalogue> checkCatalogue(const PoFile& po, const std::vector<Key>& keys,
                                        Problems& problems) {
    // Remembered so that faults already listed for other files do not reject this catalogue.
    const std::size_t before = problems.list().size();
    Catalogue catalogue;
    catalogue.locale = std::filesystem::path(po.path).stem().string();
    // The locale becomes part of C++ names: letters, digits and "_" only.
    if (!std::regex_match(catalogue.locale, std::regex("[A-Za-z]{2,3}(_[A-Za-z0-9]+)?"))) {
        problems.add(po.path, 0, "is not named by a locale such as de_DE.po");
    }
    // A missing or empty Language field is accepted; only one that contradicts the file name is a
    // fault.
    if (auto language = headerField(po.header, "Language");
        language && !language->empty() && *language != catalogue.locale) {
        problems.add(po.path, po.headerLine,
                     "says Language: " + *language + " but is named " + catalogue.locale);
    }

    std::string expression;
    const auto pluralForms = headerField(po.header, "Plural-Forms");
    if (!pluralForms) {
        problems.add(po.path, po.headerLine, "the header has no Plural-Forms");
    } else if (pluralForms->size() > PluralExpression::kMaxLength) {
        // Refused before the regular expression reads it: that recurses once per character.
        problems.add(po.path, po.headerLine,
                     "Plural-Forms is longer than " + std::to_string(PluralExpression::kMaxLength) +
                         " characters");
    } else if (!readPluralForms(*pluralForms, catalogue.nplurals, expression) ||
               catalogue.nplurals == 0) {
        problems.add(po.path, po.headerLine, "Plural-Forms is not \"nplurals=N; plural=EXPR;\"");
        catalogue.nplurals = 0;
    } else {
        std::string error;
        catalogue.plural = PluralExpression::parse(expression, error);
        if (!catalogue.plural) {
            problems.add(po.path, po.headerLine, "the plural rule \"" + expression + "\": " + error);
        } else {
            // A rule must name one of its forms for every count a player can meet.
            for (unsigned long n = 0; n <= 1000; ++n) {
                const auto index = catalogue.plural->evaluate(n);
                // Forms are numbered from 0, so with nplurals = 2 an index of 2 is already out of
                // range. No index at all means the rule divided by zero for this n. The loop stops
                // at the first bad count, to report one problem and not up to 1001.
                if (!index || *index >= catalogue.nplurals) {
                    problems.add(po.path, po.headerLine,
                                 "the plural rule gives no form of its " +
                                     std::to_string(catalogue.nplurals) + " for n = " +
                                     std::to_string(n));
                    break;
                }
            }
        }
    }

    std::map<std::string, std::size_t> keyIndex;
    for (std::size_t i = 0; i < keys.size(); ++i) keyIndex.emplace(keys[i].msgid, i);
    // Every key gets an empty entry up front, so a key the PO file leaves out counts as
    // untranslated without being a fault.
    catalogue.translations.assign(keys.size(), {});
    std::vector<bool> seen(keys.size(), false);
    for (const PoMessage& m : po.messages) {
        auto at = keyIndex.find(m.msgid);
        if (at == keyIndex.end()) {
            problems.add(po.path, m.line, "\"" + m.msgid + "\" is no key of the template");
            continue;
        }
        const Key& key = keys[at->second];
        if (seen[at->second]) {
            problems.add(po.path, m.line, "\"" + m.msgid + "\" is translated twice");
            continue;
        }
        // Marked before the checks below, so a second entry for the key is reported even when the
        // first was fuzzy, untranslated or faulty.
        seen[at->second] = true;
        // Compares the optionals: both must lack a plural or both must hold the same text.
        if (key.msgidPlural != m.msgidPlural) {
            problems.add(po.path, m.line,
                         key.msgidPlural ? "\"" + m.msgid + "\" needs its plural \"" + *key.msgidPlural + "\""
                                         : "\"" + m.msgid + "\" has no plural in the template");
            continue;
        }
        const bool untranslated =
            std::all_of(m.msgstr.begin(), m.msgstr.end(), [](const std::string& s) { return s.empty(); });
        // Such a message keeps its empty entry and adds no problem. It has still passed the key,
        // duplicate and plural checks above. One empty form among filled ones does not count as
        // untranslated and is reported further down.
        if (m.fuzzy || untranslated) continue;
        // Without a usable rule the number of forms cannot be judged.
        if (key.msgidPlural && catalogue.plural && m.msgstr.size() != catalogue.nplurals) {
            problems.add(po.path, m.line,
                         "\"" + m.msgid + "\" has " + std::to_string(m.msgstr.size()) +
                             " plural forms; Plural-Forms says " + std::to_string(catalogue.nplurals));
            continue;
        }
        // Each form is held to the directives of the singular key, in order and spelling. For "%d
        // of %s" a form with "%s" before "%d" is refused, and so is a singular form that leaves
        // out the number.
        const auto wanted = directives(m.msgid);
        bool usable = true;
        for (std::size_t f = 0; f < m.msgstr.size(); ++f) {
            const std::string& form = m.msgstr[f];
            const std::string which = m.msgstr.size() > 1 ? "form " + std::to_string(f) + " of " : "";
            if (form.empty()) {
                problems.add(po.path, m.line, which + "\"" + m.msgid + "\" is empty");
                usable = false;
            } else if (!isUtf8(form)) {
                problems.add(po.path, m.line, which + "\"" + m.msgid + "\" is not UTF-8");
                usable = false;
            } else if (directives(form) != wanted) {
                problems.add(po.path, m.line,
                             which + "\"" + m.msgid + "\" has other \"%\" directives than the key");
                usable = false;
            }
        }
        if (usable) catalogue.translations[at->second] = m.msgstr;
    }
    if (problems.list().size() != before) return std::nullopt;
    return catalogue;
}

}  // namespace pogen
