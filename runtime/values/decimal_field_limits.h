#pragma once
// What a decimal field (Dec<P, S>) can hold, asked before a sum is stored in it: a total worked out
// from many amounts may pass what its field holds although each amount fits its own.

#include "runtime/values/decimal.h"

namespace qrv {

// Whether the field can hold the value (rounded to its scale).
template <class Field>
bool fitsField(const Decimal& v) {
    return v.rounded(Field::kScale).integerDigits() <= Field::kPrecision - Field::kScale;
}

// The largest value the field holds (99...9.99).
template <class Field>
Decimal largestOfField() {
    int128 m = 1;
    for (int i = 0; i < Field::kPrecision; ++i) m *= 10;
    return Decimal::fromParts(m - 1, Field::kScale);
}

}  // namespace qrv
