/*
 * Parses the plural rule of a PO header into a tree, which can then be evaluated for a count or
 * written out as a C++ expression. The parser descends one precedence level per call and builds
 * nodes from the leaves up; evaluation, output and the search for "n" are recursive walks over
 * that tree. Arithmetic is in unsigned long throughout, and comparisons give 0 or 1 as in C. An
 * expression object is created only from a complete tree, so the walks do not test for missing
 * operands.
 */
#include "PluralExpression.h"

#include <cctype>
#include <vector>

namespace pogen {

// The kind fixes the number of operands: none for number and n, one for unary, two for binary, and
// three for conditional in the order test, yes, no.
struct PluralExpression::Node {
    enum class Kind { number, n, unary, binary, conditional } kind;
    unsigned long value = 0;  // number
    std::string op;           // unary and binary
    std::vector<std::unique_ptr<Node>> operands;
};

namespace {

using Node = PluralExpression::Node;
using NodePtr = std::unique_ptr<Node>;

// Recursive descent over C's precedence levels, the ones gettext's rules use.
class Parser {
public:
    // Keeps only a view, so the text must outlive the parser.
    explicit Parser(std::string_view text) : text_(text) {}

    NodePtr parseAll(std::string& error) {
        NodePtr root = conditional();
        skipBlanks();
        // A valid beginning is not enough: "n 2" parses "n" and then fails with unexpected "2" at
        // column 3.
        if (root && at_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(at_, 1)) + "\"");
        if (!error_.empty()) {
            error = error_;
            return nullptr;
        }
        return root;
    }

private:
    void fail(const std::string& what) {
        // The first message is kept. Callers further up may fail again while the recursion
        // unwinds, and theirs would hide the real place of the error.
        if (error_.empty()) error_ = what + " at column " + std::to_string(at_ + 1);
    }
    void skipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool take(std::string_view token) {
        skipBlanks();
        // Near the end substr gives a shorter view, which then differs from the token, so no
        // separate length test is needed.
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" must not swallow the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "=")) {
            return false;
        }
        // Likewise a single "&" or "|" is not taken from a doubled one.
        if ((token == "&" || token == "|") && at_ + 1 < text_.size() && text_[at_ + 1] == token[0]) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    static NodePtr binary(std::string op, NodePtr left, NodePtr right) {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::binary;
        node->op = std::move(op);
        node->operands.push_back(std::move(left));
        node->operands.push_back(std::move(right));
        return node;
    }

    NodePtr conditional() {
        NodePtr test = level(0);
        // Without a "?" this level adds no node and passes the inner tree through.
        if (!test || !take("?")) return test;
        NodePtr yes = conditional();
        if (!take(":")) {
            fail("\":\" expected");
            return nullptr;
        }
        // Recursing on the right side makes chains group as in C: "a ? 0 : b ? 1 : 2" becomes "a ?
        // 0 : (b ? 1 : 2)".
        NodePtr no = conditional();
        if (!yes || !no) return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::conditional;
        node->operands.push_back(std::move(test));
        node->operands.push_back(std::move(yes));
        node->operands.push_back(std::move(no));
        return node;
    }

    // Binary operators, loosest first; operands of the last level are unary.
    NodePtr level(std::size_t depth) {
        static const std::vector<std::vector<std::string_view>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (depth == levels.size()) return unary();
        // Each level reads its operands from the next tighter one. In "n%10==1 && n%100!=11" the
        // "&&" level gets two comparisons, each with a "%" node on its left.
        NodePtr left = level(depth + 1);
        while (left) {
            std::string_view found;
            for (std::string_view op : levels[depth]) {
                if (take(op)) {
                    found = op;
                    break;
                }
            }
            if (found.empty()) break;
            NodePtr right = level(depth + 1);
            if (!right) return nullptr;
            // The tree so far becomes the left operand, so equal precedence groups from the left:
            // "10-3-2" is (10-3)-2 = 5. Operands on the right come from the tighter level for the
            // same reason.
            left = binary(std::string(found), std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr unary() {
        if (take("!")) {
            NodePtr operand = unary();
            if (!operand) return nullptr;
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::unary;
            node->op = "!";
            node->operands.push_back(std::move(operand));
            return node;
        }
        return primary();
    }

    NodePtr primary() {
        skipBlanks();
        if (take("(")) {
            NodePtr inner = conditional();
            if (!take(")")) {
                fail("\")\" expected");
                return nullptr;
            }
            return inner;
        }
        // The variable must stand alone: "nn" or "n1" is an error, not "n" followed by something
        // else.
        if (at_ < text_.size() && text_[at_] == 'n' &&
            (at_ + 1 == text_.size() || !std::isalnum(static_cast<unsigned char>(text_[at_ + 1])))) {
            ++at_;
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::n;
            return node;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            unsigned long value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                // Tested before each multiplication, so 1000000000 may take one more digit while
                // 2000000000 may not.
                if (value > 1'000'000'000UL) {
                    fail("number too large");
                    return nullptr;
                }
                value = value * 10 + static_cast<unsigned long>(text_[at_++] - '0');
            }
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::number;
            node->value = value;
            return node;
        }
        fail(at_ < text_.size() ? "unexpected \"" + std::string(text_.substr(at_, 1)) + "\""
                                : "the expression ends too soon");
        return nullptr;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

std::optional<unsigned long> evaluate(const Node& node, unsigned long n) {
    switch (node.kind) {
    case Node::Kind::number:
        return node.value;
    case Node::Kind::n:
        return n;
    case Node::Kind::unary: {
        auto v = evaluate(*node.operands[0], n);
        if (!v) return std::nullopt;
        return *v == 0 ? 1UL : 0UL;
    }
    case Node::Kind::conditional: {
        auto test = evaluate(*node.operands[0], n);
        if (!test) return std::nullopt;
        // Only the chosen branch is evaluated, so a division by zero in the other one does no
        // harm.
        return evaluate(*node.operands[*test ? 1 : 2], n);
    }
    case Node::Kind::binary:
        break;
    }
    auto a = evaluate(*node.operands[0], n);
    if (!a) return std::nullopt;
    // Both halves of && and || are looked at only as C would.
    if (node.op == "&&" && *a == 0) return 0UL;
    if (node.op == "||" && *a != 0) return 1UL;
    auto b = evaluate(*node.operands[1], n);
    if (!b) return std::nullopt;
    const std::string& op = node.op;
    if (op == "&&" || op == "||") return *b != 0 ? 1UL : 0UL;
    if (op == "==") return *a == *b ? 1UL : 0UL;
    if (op == "!=") return *a != *b ? 1UL : 0UL;
    if (op == "<") return *a < *b ? 1UL : 0UL;
    if (op == ">") return *a > *b ? 1UL : 0UL;
    if (op == "<=") return *a <= *b ? 1UL : 0UL;
    if (op == ">=") return *a >= *b ? 1UL : 0UL;
    if (op == "+") return *a + *b;
    // Unsigned, so it wraps below zero: "n - 1" for n = 0 is the largest unsigned long, not -1.
    if (op == "-") return *a - *b;
    if (op == "*") return *a * *b;
    // Only "/" and "%" get this far. A zero divisor yields nothing, and each caller up the tree
    // passes that on.
    if (*b == 0) return std::nullopt;
    return op == "/" ? *a / *b : *a % *b;
}

std::string toCpp(const Node& node) {
    switch (node.kind) {
    case Node::Kind::number:
        return std::to_string(node.value) + "UL";
    case Node::Kind::n:
        return "n";
    case Node::Kind::unary:
        return "static_cast<unsigned long>(!" + toCpp(*node.operands[0]) + ")";
    case Node::Kind::conditional:
        return "(" + toCpp(*node.operands[0]) + " ? " + toCpp(*node.operands[1]) + " : " +
               toCpp(*node.operands[2]) + ")";
    case Node::Kind::binary:
        break;
    }
    const std::string inner = toCpp(*node.operands[0]) + " " + node.op + " " + toCpp(*node.operands[1]);
    const bool isTest = node.op == "&&" || node.op == "||" || node.op == "==" || node.op == "!=" ||
                        node.op == "<" || node.op == ">" || node.op == "<=" || node.op == ">=";
    // In C++ a comparison is a bool, so the cast keeps every subexpression an unsigned long. The
    // parentheses preserve the tree's grouping: "n%10==1" becomes "static_cast<unsigned long>((n %
    // 10UL) == 1UL)".
    return isTest ? "static_cast<unsigned long>(" + inner + ")" : "(" + inner + ")";
}

// Looks at the whole tree, including branches that are never chosen; a constant rule such as "0"
// gives false.
bool usesN(const Node& node) {
    if (node.kind == Node::Kind::n) return true;
    for (const auto& operand : node.operands) {
        if (usesN(*operand)) return true;
    }
    return false;
}

}  // namespace

PluralExpression::PluralExpression(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// The moves and the destructor are defined here, where Node is complete, because unique_ptr needs
// that to delete it. A moved-from expression has no tree left and must not be evaluated or
// printed.
PluralExpression::PluralExpression(PluralExpression&&) noexcept = default;
PluralExpression& PluralExpression::operator=(PluralExpression&&) noexcept = default;
PluralExpression::~PluralExpression() = default;

std::optional<PluralExpression> PluralExpression::parse(std::string_view text, std::string& error) {
    // Nesting cannot go deeper than the text is long, so this limit also bounds the recursion of
    // the parser and the tree walks.
    if (text.size() > kMaxLength) {
        error = "is longer than " + std::to_string(kMaxLength) + " characters";
        return std::nullopt;
    }
    Parser parser(text);
    NodePtr root = parser.parseAll(error);
    if (!root) return std::nullopt;
    return PluralExpression(std::move(root));
}

std::optional<unsigned long> PluralExpression::evaluate(unsigned long n) const {
    return pogen::evaluate(*root_, n);
}

std::string PluralExpression::toCpp() const {
    return pogen::toCpp(*root_);
}

bool PluralExpression::usesN() const {
    return pogen::usesN(*root_);
}

}  // namespace pogen
