// The catalogue generator as the build runs it: a sound PO file becomes C++,
// a broken one stops the build with its file and line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "PluralExpression.h"
#include "harness/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two keys besides the header entry: "Play" without a plural and "%d Gem" with one. The keyword
// count of 2 and the "is no key" and "has no plural" cases depend on this.
constexpr const char* kTemplate = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Play"
msgstr ""

#, c-format
msgid "%d Gem"
msgid_plural "%d Gems"
msgstr[0] ""
msgstr[1] ""
)";

// Line 7 is "Play", line 11 the counted key.
constexpr const char* kGerman = R"(msgid ""
msgstr ""
"Language: de_DE\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Play"
msgstr "Spielen"

#, c-format
msgid "%d Gem"
msgid_plural "%d Gems"
msgstr[0] "%d Edelstein"
msgstr[1] "%d Edelsteine"
)";

// Replaces the first match only. A missing `from` records a test failure and returns the text
// unchanged, so an edited fixture can't quietly turn a fault case into a run on the sound file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "fixture lacks " << from;
    else text.replace(at, from.size(), to);
    return text;
}

struct PogenRun {
    // Stays -1 when the command can't be started or doesn't exit normally, which matches neither
    // the 0 nor the 1 the tests expect.
    int status = -1;
    std::string output;
};

class PogenTest : public ::testing::Test {
protected:
    harness::TempDir dir_{"vellomire-pogen"};
    // Must stay below dir_: members are initialised in order of declaration, and this path is
    // built from dir_.
    fs::path out_ = dir_.path() / "out";

    void write(const std::string& name, const std::string& text) {
        // The temporary stream dies at the end of the statement, which flushes and closes the file
        // before pogen reads it.
        std::ofstream(dir_.path() / name) << text;
    }

    // The closing 2>&1 folds stderr into the pipe, so the tests can look for error messages in
    // `output`.
    PogenRun pogen(const std::string& po) {
        write("messages.pot", kTemplate);
        write("de_DE.po", po);
        const std::string command = std::string(POGEN_EXECUTABLE) + " --gperf " + GPERF_EXECUTABLE +
                                    " --templates " + VELLOMIRE_SOURCE_DIR + "/scripts/resources-gen" +
                                    " --keys " + (dir_.path() / "messages.pot").string() +
                                    " --out " + out_.string() + " " +
                                    (dir_.path() / "de_DE.po").string() + " 2>&1";
        PogenRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        // pclose returns a wait status, not the exit code; WEXITSTATUS takes the code out, and a
        // child ended by a signal has none.
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // A file that doesn't exist gives an empty string, so the caller's search in it fails.
    std::string generated(const std::string& name) {
        std::ifstream in(out_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PogenTest, MakesTheCatalogueAndTheHashFromASoundFile) {
    const PogenRun run = pogen(kGerman);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string hash = generated("po_hash.h");
    EXPECT_NE(hash.find("TOTAL_KEYWORDS = 2;"), std::string::npos) << hash;
    const std::string german = generated("de_DE.cpp");
    EXPECT_NE(german.find("po.name = \"de_DE\";"), std::string::npos) << german;
    EXPECT_NE(german.find("std::string(\"Spielen\")"), std::string::npos) << german;
    EXPECT_NE(german.find("Forms{\"%d Edelstein\", \"%d Edelsteine\"}"), std::string::npos) << german;
    EXPECT_NE(german.find("return static_cast<unsigned long>(n != 1UL);"), std::string::npos) << german;
    EXPECT_NE(generated("langs.cpp").find("{\"de_DE\", &create_de_DE}"), std::string::npos);
}

TEST_F(PogenTest, StopsWithTheFileAndLineOfEveryFault) {
    struct Case {
        const char* fault;
        std::string po;
        std::string where;  // "de_DE.po:LINE:"
        std::string says;
    };
    // The doubled backslash matches the two characters \n in the raw string. The line break after
    // them isn't matched, so removing the header leaves a blank line and later lines keep their
    // numbers.
    const std::string header = "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"";
    const Case cases[] = {
        {"an unterminated string", replaced(kGerman, "\"Spielen\"", "\"Spielen"), "de_DE.po:9:",
         "end-of-line within string"},
        {"a missing plural form", replaced(kGerman, "msgstr[1] \"%d Edelsteine\"\n", ""),
         "de_DE.po:11:", "has 1 plural forms; Plural-Forms says 2"},
        {"a form without the number", replaced(kGerman, "\"%d Edelsteine\"", "\"Edelsteine\""),
         "de_DE.po:11:", "form 1 of \"%d Gem\" has other \"%\" directives"},
        {"a directive of another kind", replaced(kGerman, "\"%d Edelsteine\"", "\"%s Edelsteine\""),
         "de_DE.po:11:", "other \"%\" directives"},
        {"a stray directive", replaced(kGerman, "\"Spielen\"", "\"Spielen %d\""), "de_DE.po:7:",
         "other \"%\" directives"},
        {"a message that is no key", std::string(kGerman) + "\nmsgid \"Pause\"\nmsgstr \"Pause\"\n",
         "de_DE.po:16:", "\"Pause\" is no key"},
        {"a plural the template lacks",
         replaced(kGerman, "msgstr \"Spielen\"", "msgid_plural \"Plays\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\""),
         "de_DE.po:7:", "has no plural in the template"},
        {"no plural rule", replaced(kGerman, header, ""), "de_DE.po:1:", "no Plural-Forms"},
        {"code in the plural rule",
         replaced(kGerman, header, "\"Plural-Forms: nplurals=2; plural=(n != 1) + system(0);\\n\""),
         "de_DE.po:1:", "the plural rule"},
        {"a rule naming a form there is not",
         replaced(kGerman, header, "\"Plural-Forms: nplurals=2; plural=n;\\n\""), "de_DE.po:1:",
         "gives no form of its 2 for n = 2"},
        {"a rule dividing by zero",
         replaced(kGerman, header, "\"Plural-Forms: nplurals=2; plural=n/(n-1)%2;\\n\""),
         "de_DE.po:1:", "for n = 1"},
        {"another language's header", replaced(kGerman, "Language: de_DE", "Language: fr_FR"),
         "de_DE.po:1:", "says Language: fr_FR"},
        {"more forms than a count holds",
         replaced(kGerman, "nplurals=2", "nplurals=99999999999999999999"), "de_DE.po:1:",
         "Plural-Forms is not"},
        {"a rule nested past any language's",
         replaced(kGerman, "plural=(n != 1)",
                  "plural=" + std::string(100000, '(') + "n" + std::string(100000, ')')),
         "de_DE.po:1:", "Plural-Forms is longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The cases share one directory, so output left by an earlier run would spoil the check
        // that no de_DE.cpp was made.
        fs::remove_all(out_);
        const PogenRun run = pogen(c.po);
        EXPECT_EQ(run.status, 1) << run.output;
        const auto at = run.output.find(c.where);
        EXPECT_NE(at, std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out_ / "de_DE.cpp"));
    }
}

TEST(PluralExpression, ReadsGettextsRulesAndRefusesAnythingElse) {
    struct Case {
        std::string rule;
        std::vector<unsigned long> forOneToSix;  // empty: refused
    };
    // A sum without a single bracket, yet grouping it from left to right nests it one level deeper
    // with every "+n", so a limit on brackets alone wouldn't catch it.
    std::string chain = "n";
    for (int i = 0; i < 100000; ++i) chain += "+n";
    // The values are forms for n = 1 to 6. In the sixth rule n = 6 gives 1 * 2 - 1 = 1, while n =
    // 1 gives 0 * 2 - 0 = 0.
    const Case cases[] = {
        {"0", {0, 0, 0, 0, 0, 0}},
        {"(n != 1)", {0, 1, 1, 1, 1, 1}},
        {"(n > 1)", {0, 1, 1, 1, 1, 1}},
        {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2",
         {0, 1, 1, 1, 2, 2}},
        {"n==1 ? 0 : n==2 ? 1 : (n>=3 && n<=4) ? 2 : 3", {0, 1, 2, 2, 3, 3}},
        {"!(n <= 1) * 2 - (n >= 6)", {0, 2, 2, 2, 2, 1}},
        {"", {}},
        {"n)", {}},
        {"(n != 1", {}},
        {"n != 1; exit(1)", {}},
        {"m != 1", {}},
        {"n = 1", {}},
        {"n ? 1", {}},
        {"nn", {}},
        // Trees deeper than reading and walking them recursively can go.
        {std::string(100000, '(') + "n" + std::string(100000, ')'), {}},
        {std::string(100000, '!') + "n", {}},
        {chain, {}},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, or a failure in the huge rules would print them whole.
        SCOPED_TRACE(c.rule.substr(0, 40));
        std::string error;
        const auto rule = pogen::PluralExpression::parse(c.rule, error);
        // A refusal must also say why, so an empty error message fails the case too.
        if (c.forOneToSix.empty()) {
            EXPECT_FALSE(rule);
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Leaves the test on failure, because the loop below dereferences the rule.
        ASSERT_TRUE(rule) << error;
        for (unsigned long n = 1; n <= 6; ++n) EXPECT_EQ(rule->evaluate(n), c.forOneToSix[n - 1]) << n;
    }
}

}  // namespace
