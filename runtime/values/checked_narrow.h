#pragma once
// A whole number carried into a narrower type only when the type holds it. A value read from a
// record's wider field, typed by a user or read from a file may lie outside the narrower type; a
// plain cast would keep its lower bits and so name another record or show another figure. The
// caller decides what a value that does not fit means: a refusal for input, no record for a key.
//
//     const std::optional<uint16_t> batch = narrowed<uint16_t>(row.BatchID);
//     if (!batch) continue;   // a number above 65535 names no batch

#include <concepts>
#include <optional>
#include <utility>

namespace qrv {

template <std::integral To, std::integral From>
constexpr std::optional<To> narrowed(From value) {
    if (!std::in_range<To>(value)) return std::nullopt;
    return static_cast<To>(value);
}

}  // namespace qrv
