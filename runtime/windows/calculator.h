#pragma once
// The calculator that the calculator key opens over a field, without its window: it takes key
// presses and gives the text to display and the result, as a pocket calculator does.
//
//   - Operations run left to right as they are keyed: 2 + 3 * 4 = gives 20.
//   - An operator keyed twice replaces the first; "=" again repeats the last operation
//     (2 + 3 = = gives 8); "=" right after an operator uses the display as operand (5 * = is 25).
//   - % turns the entry into a percentage of what is pending: after + or - it becomes that share
//     of the running value (200 + 10 % = gives 220), after * or / (or alone) the entry / 100.
//   - C clears everything, CE the entry being typed; Sign changes the sign of the display.
//   - Arithmetic is exact (Decimal); a quotient keeps kFractionDigits digits after the point,
//     rounded half away from zero, and every result shows without trailing zeros. An entry takes
//     up to kMaxEntryDigits digits, further digits are ignored.
//   - Division by zero, or a result that does not fit the display, shows an error text and has no
//     result; C or CE clears it, a digit starts a new calculation, other keys are ignored.
//
// The result (display text up to kMaxDisplayChars characters) is what the frame puts into the
// focused field and keeps as the thread's calculator result.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace qrv {

class Calculator {
public:
    enum class Key {
        D0,
        D1,
        D2,
        D3,
        D4,
        D5,
        D6,
        D7,
        D8,
        D9,
        Point,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equals,
        Clear,
        ClearEntry,
        Percent,
        Sign
    };

    static constexpr size_t kMaxDisplayChars = 26;
    static constexpr int kMaxEntryDigits = 15;
    static constexpr int kFractionDigits = 10;
    static constexpr std::string_view kDivideByZeroText = "Cannot divide by zero";
    static constexpr std::string_view kOverflowText = "Overflow";

    // Starts showing the number in `seed` (a field's text: "1,234.50", "(5.00)", "-7"); text that is
    // no number starts at 0. Keying a digit then starts a new entry.
    explicit Calculator(std::string_view seed = "");

    static Key digitKey(int digit);  // 0..9

    void press(Key key);

    std::string display() const;
    bool hasError() const { return !error_.empty(); }
    // The number on display; none while an error shows.
    std::optional<Decimal> value() const;
    // Finishes a pending operation as "=" does, then gives the value on display.
    std::optional<Decimal> accept();

private:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    void keyDigit(char digit);
    void keyPoint();
    void keyOperator(Op op);
    void keyEquals();
    void keyPercent();
    void keySign();
    void clearAll();

    Decimal entryValue() const;
    Decimal currentValue() const;
    // Applies `op` and shows the result (or the error); false on an error.
    bool apply(Op op, const Decimal& left, const Decimal& right);
    void showResult(const Decimal& v);
    void fail(std::string_view text);

    // What is on display: an entry being typed, or a value (a result or the seed).
    bool entering_ = false;
    bool entryNegative_ = false;
    std::string entryDigits_ = "0";  // digits with at most one '.', as typed
    Decimal shown_;

    Decimal accumulator_;  // the left operand of the pending operation
    Op pending_ = Op::None;
    bool operandKeyed_ = false;  // an entry was typed since the operator
    Op lastOp_ = Op::None;  // for "=" repeated
    Decimal lastOperand_;
    std::string error_;
};

}  // namespace qrv
