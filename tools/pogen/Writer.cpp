/*
 * Builds the text of the generated C++ sources in memory and returns it as strings; nothing here
 * touches the disk. The hash header and source carry the lookup function and the key table, each
 * catalogue source assigns translations to numbered slots, and the registry ties the locales to
 * their create functions. The slot numbers are worked out here with the same PerfectHash whose
 * tables are printed into the hash source, so all outputs of one run have to come from one hash
 * and one key list. The functions share no state and can be called in any order.
 */
#include "Writer.h"

#include <sstream>

namespace pogen {
namespace {

// Ends in a line break, so the callers can append code straight after it. Catalogue sources do not
// get it from here, as they open with the header template.
constexpr const char* kMadeBy =
    "// Made at build time by tools/pogen from i18n/po: change those files, not this one.\n";

// Continues the search behind the inserted value, so a value that contains the placeholder is not
// expanded again. With "a%LOCALE%b" and "fr" the match is at 1, the text becomes "afrb" and the
// search resumes at 3. The placeholder must not be empty, since an empty one matches everywhere.
std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

}  // namespace

// The key table is declared extern because a const at namespace scope would otherwise be private
// to each source that includes the header. Its size is TOTAL_KEYWORDS, so that constant has to be
// printed before it.
std::string hashHeader(const PerfectHash& hash) {
    std::ostringstream out;
    out << "#pragma once\n" << kMadeBy << "\n"
        << "#include <array>\n#include <string_view>\n\n"
        << "namespace game::i18n::po_hash {\n\n"
        << "// What gperf found for the message keys.\n"
        << "inline constexpr unsigned TOTAL_KEYWORDS = " << hash.totalKeywords << ";\n"
        << "inline constexpr unsigned MIN_WORD_LENGTH = " << hash.minWordLength << ";\n"
        << "inline constexpr unsigned MAX_WORD_LENGTH = " << hash.maxWordLength << ";\n"
        << "inline constexpr unsigned MIN_HASH_VALUE = " << hash.minHashValue << ";\n"
        << "inline constexpr unsigned MAX_HASH_VALUE = " << hash.maxHashValue << ";\n\n"
        << "// The slot of a text: its length in bytes plus the association values of\n"
        << "// its bytes at gperf's positions. Texts that are no key mostly land past the\n"
        << "// last slot, but not always: only keys may be looked up.\n"
        << "unsigned hash(std::string_view text);\n\n"
        << "// The keys themselves, for checking the table; lookups never compare texts.\n"
        << "extern const std::array<std::string_view, TOTAL_KEYWORDS> keys;\n\n"
        << "}  // namespace game::i18n::po_hash\n";
    return out.str();
}

// The printed hash() has to give the same number as PerfectHash::hash, which catalogueSource uses
// to fill the slots. For positions {1, 0} and the text "ab" it yields 2 + asso_values['a'] +
// asso_values['b']. A position beyond the end of the text adds nothing.
std::string hashSource(const PerfectHash& hash, const std::vector<Key>& keys) {
    std::ostringstream out;
    out << kMadeBy << "#include \"i18n/langs/po_hash.h\"\n\n#include <cstddef>\n\n"
        << "namespace game::i18n::po_hash {\nnamespace {\n\n"
        << "// Byte positions from 1; 0 stands for the last byte.\n"
        << "constexpr std::array<std::size_t, " << hash.positions.size() << "> positions = {";
    for (std::size_t i = 0; i < hash.positions.size(); ++i) {
        out << (i ? ", " : "") << hash.positions[i];
    }
    out << "};\n\n"
        << "constexpr unsigned short asso_values[256] = {";
    // Starts a new row at every sixteenth value. The printed array is fixed at 256 entries, one
    // for each byte value.
    for (std::size_t i = 0; i < hash.assoValues.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << hash.assoValues[i] << ",";
    }
    out << "\n};\n\n}  // namespace\n\n"
        << "unsigned hash(std::string_view text) {\n"
        << "    unsigned value = static_cast<unsigned>(text.size());\n"
        << "    for (std::size_t p : positions) {\n"
        << "        if (p == 0) {\n"
        << "            if (!text.empty()) value += asso_values[static_cast<unsigned char>(text.back())];\n"
        << "        } else if (text.size() >= p) {\n"
        << "            value += asso_values[static_cast<unsigned char>(text[p - 1])];\n"
        << "        }\n"
        << "    }\n"
        << "    return value;\n}\n\n"
        << "const std::array<std::string_view, TOTAL_KEYWORDS> keys = {\n";
    // Written in the order of the key list, not by slot.
    for (const Key& key : keys) out << "    " << cppLiteral(key.msgid) << ",\n";
    out << "};\n\n}  // namespace game::i18n::po_hash\n";
    return out.str();
}

// Translations run parallel to the keys: translations[i] belongs to keys[i], so there must be an
// entry for each key, even an empty one. The plural rule must be present, as it is dereferenced
// unchecked.
std::string catalogueSource(const Catalogue& catalogue, const std::vector<Key>& keys,
                            const PerfectHash& hash, const std::string& headerTemplate,
                            const std::string& footerTemplate) {
    std::ostringstream out;
    out << replaced(headerTemplate, "%LOCALE%", catalogue.locale);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& forms = catalogue.translations[i];
        // A key without forms gets no assignment, which leaves its slot as the template's code set
        // it up.
        if (forms.empty()) continue;
        out << "    // " << cppLiteral(keys[i].msgid) << "\n";
        out << "    po.s[" << hash.hash(keys[i].msgid) << "] = ";
        // The key decides the type, not the number of forms: a plural key with a single form still
        // becomes Forms{"a"}, and a plain key uses its first text only.
        if (keys[i].msgidPlural) {
            out << "Forms{";
            for (std::size_t f = 0; f < forms.size(); ++f) out << (f ? ", " : "") << cppLiteral(forms[f]);
            out << "};\n";
        } else {
            out << "std::string(" << cppLiteral(forms.front()) << ");\n";
        }
    }
    const PluralExpression& plural = *catalogue.plural;
    // The parameter is named only when the rule reads it, so a constant rule leaves no unused
    // parameter. The explicit return type matters because a rule such as n != 1 would otherwise
    // make the lambda return bool.
    out << "    po.plural = [](unsigned long" << (plural.usesN() ? " n" : "")
        << ") -> unsigned long { return " << plural.toCpp() << "; };\n";
    out << replaced(footerTemplate, "%LOCALE%", catalogue.locale);
    return out.str();
}

// Each locale is pasted unescaped into a function name and a string literal, so it may hold only
// characters valid in an identifier, as in "pt_BR". The create functions are merely declared here
// and must be defined by the catalogue sources.
std::string registrySource(const std::vector<std::string>& locales) {
    std::ostringstream out;
    out << kMadeBy << "#include \"i18n/catalogue.h\"\n\n#include <array>\n\n"
        << "namespace game::i18n::langs {\n\n";
    for (const std::string& locale : locales) out << "Catalogue create_" << locale << "();\n";
    // Entries hold function pointers, so load() builds just the catalogue that was asked for.
    // Entry is itself an aggregate with braces of its own, hence the doubled braces around the
    // list.
    out << "\nnamespace {\n\nstruct Entry {\n    std::string_view name;\n    Catalogue (*create)();\n};\n\n"
        << "constexpr std::array<Entry, " << locales.size() << "> entries = {{\n";
    for (const std::string& locale : locales) {
        out << "    {\"" << locale << "\", &create_" << locale << "},\n";
    }
    out << "}};\n\nconstexpr std::array<std::string_view, " << locales.size() << "> names = {\n";
    for (const std::string& locale : locales) out << "    \"" << locale << "\",\n";
    // The span returned by locales() stays valid for the whole program, since it views a static
    // array.
    out << "};\n\n}  // namespace\n\n"
        << "std::optional<Catalogue> load(std::string_view locale) {\n"
        << "    for (const Entry& entry : entries) {\n"
        << "        if (entry.name == locale) return entry.create();\n"
        << "    }\n    return std::nullopt;\n}\n\n"
        << "std::span<const std::string_view> locales() {\n    return names;\n}\n\n"
        << "}  // namespace game::i18n::langs\n";
    return out.str();
}

}  // namespace pogen
