/*
 * Turns key presses into calculator state: press() routes a key to its handler, and the handlers
 * read the display through currentValue() and write results through showResult(). The display is
 * either the typed text in entryDigits_ or the number in shown_, and entering_ tells which. A
 * pending operator keeps its left side in accumulator_, while operandKeyed_ tells whether a right
 * side was given since. Division by zero and overflow end in fail(), which wipes that state and
 * leaves an error text.
 */
#include "runtime/windows/calculator.h"

#include <algorithm>

namespace qrv {

Calculator::Calculator(std::string_view seed) {
    Decimal v;
    if (!Decimal::parse(seed, v)) v = Decimal();
    showResult(v);
    // A seed too wide for the display would otherwise open the calculator on an error; it starts
    // at 0 instead.
    if (hasError()) clearAll();
}

// Relies on D0 to D9 being consecutive in Key. A digit out of range is clamped, so 12 gives D9.
Calculator::Key Calculator::digitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::D0) + std::clamp(digit, 0, 9));
}

void Calculator::press(Key key) {
    // Digits go before the error test below because keyDigit() itself clears an error and starts
    // afresh.
    if (key >= Key::D0 && key <= Key::D9) {
        keyDigit(static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::D0))));
        return;
    }
    if (key == Key::Clear || (hasError() && key == Key::ClearEntry)) {
        clearAll();
        return;
    }
    if (hasError()) return;
    switch (key) {
        case Key::Point: keyPoint(); break;
        case Key::Add: keyOperator(Op::Add); break;
        case Key::Subtract: keyOperator(Op::Subtract); break;
        case Key::Multiply: keyOperator(Op::Multiply); break;
        case Key::Divide: keyOperator(Op::Divide); break;
        case Key::Equals: keyEquals(); break;
        case Key::Percent: keyPercent(); break;
        case Key::Sign: keySign(); break;
        case Key::ClearEntry:
            // The display becomes an entry of 0 while the pending operation stays, and that 0
            // counts as its operand: 5 + 3 CE = gives 5.
            entering_ = true;
            entryNegative_ = false;
            entryDigits_ = "0";
            operandKeyed_ = pending_ != Op::None;
            break;
        default: break;
    }
}

std::string Calculator::display() const {
    if (hasError()) return error_;
    if (entering_) return (entryNegative_ ? "-" : "") + entryDigits_;
    return shown_.normalized().toString();
}

std::optional<Decimal> Calculator::value() const {
    if (hasError()) return std::nullopt;
    return currentValue();
}

std::optional<Decimal> Calculator::accept() {
    if (!hasError() && pending_ != Op::None) keyEquals();
    return value();
}

// ---- keys ------------------------------------------------------------------------------------

void Calculator::keyDigit(char digit) {
    if (hasError()) clearAll();
    if (!entering_) {
        entering_ = true;
        entryNegative_ = false;
        entryDigits_ = "0";
    }
    operandKeyed_ = true;
    // The zero before the point does not count towards the limit, so "0.123" has used 3 digits.
    const bool leadingZero = entryDigits_.rfind("0.", 0) == 0 || entryDigits_ == "0";
    const auto digits = std::count_if(entryDigits_.begin(), entryDigits_.end(), [](char c) { return c != '.'; });
    if (digits - (leadingZero ? 1 : 0) >= kMaxEntryDigits) return;
    if (entryDigits_ == "0") entryDigits_.clear();
    entryDigits_ += digit;
}

void Calculator::keyPoint() {
    if (!entering_) {
        entering_ = true;
        entryNegative_ = false;
        entryDigits_ = "0";
    }
    operandKeyed_ = true;
    if (entryDigits_.find('.') == std::string::npos) entryDigits_ += '.';
}

void Calculator::keyOperator(Op op) {
    if (pending_ == Op::None) {
        accumulator_ = currentValue();
        showResult(accumulator_);
    } else if (operandKeyed_) {
        if (!apply(pending_, accumulator_, currentValue())) return;
        // The running value comes from the display, so digits that showResult() rounded off are
        // gone from later steps too.
        accumulator_ = shown_;
    }
    pending_ = op;
    operandKeyed_ = false;
}

void Calculator::keyEquals() {
    if (pending_ != Op::None) {
        const Decimal right = currentValue();
        const Op op = pending_;
        pending_ = Op::None;
        operandKeyed_ = false;
        if (!apply(op, accumulator_, right)) return;
        lastOp_ = op;
        lastOperand_ = right;
    } else if (lastOp_ != Op::None) {
        // A number typed after "=" becomes the left side: 2 + 3 = and then 10 = gives 13.
        apply(lastOp_, currentValue(), lastOperand_);
    } else {
        showResult(currentValue());
    }
}

void Calculator::keyPercent() {
    const Decimal entry = currentValue();
    try {
        const bool shareOfRunning = pending_ == Op::Add || pending_ == Op::Subtract;
        const Decimal base = shareOfRunning ? accumulator_ * entry : entry;
        // Two more fractional digits than base has keep the division by 100 exact: 12.5 gives
        // 0.125.
        showResult(Decimal::divide(base, Decimal(100), std::max(base.scale() + 2, 2)));
    } catch (const DecimalOverflow&) {
        fail(kOverflowText);
        return;
    }
    // The percentage counts as a keyed operand, so a following operator applies the pending one
    // instead of replacing it.
    operandKeyed_ = pending_ != Op::None;
}

void Calculator::keySign() {
    if (entering_) {
        entryNegative_ = !entryNegative_;
        return;
    }
    showResult(-shown_);
    operandKeyed_ = pending_ != Op::None;
}

void Calculator::clearAll() {
    entering_ = false;
    entryNegative_ = false;
    entryDigits_ = "0";
    shown_ = Decimal();
    accumulator_ = Decimal();
    pending_ = Op::None;
    operandKeyed_ = false;
    lastOp_ = Op::None;
    lastOperand_ = Decimal();
    error_.clear();
}

// ---- values ----------------------------------------------------------------------------------

Decimal Calculator::entryValue() const { return Decimal::fromString((entryNegative_ ? "-" : "") + entryDigits_); }

Decimal Calculator::currentValue() const { return entering_ ? entryValue() : shown_; }

bool Calculator::apply(Op op, const Decimal& left, const Decimal& right) {
    if (op == Op::Divide && right.isZero()) {
        fail(kDivideByZeroText);
        return false;
    }
    Decimal result;
    try {
        switch (op) {
            case Op::Add: result = left + right; break;
            case Op::Subtract: result = left - right; break;
            case Op::Multiply: result = left * right; break;
            case Op::Divide: result = Decimal::divide(left, right, kFractionDigits); break;
            case Op::None: result = right; break;
        }
    } catch (const DecimalOverflow&) {
        fail(kOverflowText);
        return false;
    }
    showResult(result);
    return !hasError();
}

// Shows `v` without trailing zeros, dropping fractional digits (rounded) until it fits the display.
void Calculator::showResult(const Decimal& v) {
    // Rounding drops fractional digits only: 18 integer digits with 10 after the point take 29
    // characters and lose three to reach 26. An integer part that is too wide by itself is an
    // overflow.
    Decimal shown = v.normalized();
    while (shown.toString().size() > kMaxDisplayChars && shown.scale() > 0) {
        shown = shown.rounded(shown.scale() - 1).normalized();
    }
    if (shown.toString().size() > kMaxDisplayChars) {
        fail(kOverflowText);
        return;
    }
    shown_ = shown;
    entering_ = false;
}

void Calculator::fail(std::string_view text) {
    // clearAll() also empties error_, so the text has to be set after it.
    clearAll();
    error_ = text;
}

}  // namespace qrv
