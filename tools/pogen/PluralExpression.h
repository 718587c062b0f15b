#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pogen {

// The plural rule of a PO header ("n%10==1 && n%100!=11 ? 0 : 1"): the C
// expression over n that gettext allows, read into a tree so that only that
// grammar ever reaches the generated source.
class PluralExpression {
public:
    struct Node;

    // gettext's rules are a few dozen characters; the tree of a longer one could
    // nest deeper than its recursive reading and walking can go.
    static constexpr std::size_t kMaxLength = 1000;

    // The expression, or nothing with `error` saying what is wrong.
    static std::optional<PluralExpression> parse(std::string_view text, std::string& error);

    PluralExpression(PluralExpression&&) noexcept;
    PluralExpression& operator=(PluralExpression&&) noexcept;
    ~PluralExpression();

    // The plural index for `n`; nothing when the rule divides by zero there.
    std::optional<unsigned long> evaluate(unsigned long n) const;
    // The rule as a C++ expression over an `unsigned long n`, fully parenthesised.
    std::string toCpp() const;
    bool usesN() const;

private:
    explicit PluralExpression(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

}  // namespace pogen
