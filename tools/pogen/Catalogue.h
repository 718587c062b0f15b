#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PluralExpression.h"
#include "PoReader.h"
#include "Problems.h"

namespace pogen {

// A message key of the template: the English text, and its plural when it has one.
struct Key {
    std::string msgid;
    std::optional<std::string> msgidPlural;
};

// The keys of the template (messages.pot), in its order.
std::optional<std::vector<Key>> readKeys(const std::string& templatePath, Problems& problems);

// What a catalogue holds once its PO file has passed every check.
struct Catalogue {
    std::string locale;
    std::size_t nplurals = 0;
    std::optional<PluralExpression> plural;
    // Per key of the template, in its order: no forms when untranslated.
    std::vector<std::vector<std::string>> translations;
};

// The catalogue of one PO file, named by its file name ("de_DE.po" is "de_DE").
// Every fault goes to `problems` at its line: a header without a usable plural
// rule, messages that are no key, a wrong number of plural forms, "%" directives
// that differ from the key's, text that is not UTF-8.
std::optional<Catalogue> checkCatalogue(const PoFile& po, const std::vector<Key>& keys,
                                        Problems& problems);

}  // namespace pogen
