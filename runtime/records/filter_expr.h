#pragma once
// The syntax tree of a filter text (runtime/records/filter_parser.h makes it).
//
// Every node has a static type: Text or Number. Comparisons and logic give Number 0 or 1.
// A comparison of two Text operands compares text ignoring trailing blanks; any other
// comparison compares numbers, text being read as a number.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/filter_bindings.h"
#include "runtime/records/record.h"

namespace qrv {

// `text` between two `quote` characters, each `quote` inside doubled: the quoting of filter texts and SQL names.
std::string quoteDoubling(std::string_view text, char quote);

// A parse or evaluation error; `position` is the 1-based character position in the filter text.
class FilterError : public std::runtime_error {
public:
    FilterError(const std::string& message, size_t position);
    const std::string& message() const { return message_; }
    size_t position() const { return position_; }

private:
    std::string message_;
    size_t position_;
};

enum class FilterType { Number, Text };

enum class FilterOp {
    Literal,  // value
    Field,  // a field of one of the filter's files: file, field
    Bound,  // a bound name: name, get
    Not,
    Neg,  // one operand
    And,
    Or,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Add,
    Sub,
    Mul,
    Div,
    Concat,  // &
    Upper,
    Clip,
    SubStr,
    Left,  // functions: UPPER(t), CLIP(t), SUB(t,start,length), LEFT(t[,length])
};

struct FilterNode {
    FilterOp op = FilterOp::Literal;
    FilterType type = FilterType::Number;
    size_t position = 1;  // where the node starts in the text (1-based)
    Value value;  // Literal
    int file = -1;  // Field: index into the filter's files
    const FieldDesc* field = nullptr;  // Field, and Bound names that are fields of bound records
    std::string name;  // Field and Bound: the name as written
    Bindings::Getter get;  // Bound
    std::vector<std::unique_ptr<FilterNode>> args;

    bool isComparison() const { return op >= FilterOp::Eq && op <= FilterOp::Ge; }
    bool isLogical() const { return op == FilterOp::Not || op == FilterOp::And || op == FilterOp::Or; }
    // True when no field of the filter's files occurs below this node: its value is the same on every row.
    bool rowIndependent() const;
};

// A record file that a filter reads: its descriptor and the record buffer that holds the current row.
struct FilterFile {
    const RecordDesc* desc = nullptr;
    const void* buffer = nullptr;
};

// A parsed filter. An empty text gives an expression without root, which every row passes.
struct FilterExpr {
    std::string text;
    std::unique_ptr<FilterNode> root;
    std::vector<FilterFile> files;
    bool empty() const { return !root; }
};

}  // namespace qrv
