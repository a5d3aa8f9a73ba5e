/*
 * Converts type-erased field values between the C++ kinds and answers a descriptor's lookups by
 * name or number. The conversions test the variant's alternatives in turn and give zero or empty
 * text for a value that holds nothing. Name lookups first drop the descriptor's own prefix, then
 * compare without letter case.
 */
#include "runtime/records/record.h"
#include "runtime/values/text.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

namespace qrv {

long long valueToLong(const Value& v) {
    if (auto p = std::get_if<long long>(&v)) return *p;
    // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto p = std::get_if<double>(&v)) return static_cast<long long>(std::trunc(*p));
    if (auto p = std::get_if<Decimal>(&v)) return p->toLong();
    if (auto p = std::get_if<std::string>(&v)) return Decimal::fromString(*p).toLong();
    return 0;
}

double valueToDouble(const Value& v) {
    if (auto p = std::get_if<long long>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<Decimal>(&v)) return p->toDouble();
    if (auto p = std::get_if<std::string>(&v)) return Decimal::fromString(*p).toDouble();
    return 0;
}

Decimal valueToDecimal(const Value& v) {
    if (auto p = std::get_if<long long>(&v)) return Decimal(*p);
    // valueToString takes a double the same way, so the number and its text agree.
    if (auto p = std::get_if<double>(&v)) return Decimal::fromDouble(*p, 10).normalized();
    if (auto p = std::get_if<Decimal>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) return Decimal::fromString(*p);
    return Decimal();
}

std::string valueToString(const Value& v) {
    if (auto p = std::get_if<long long>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v)) return Decimal::fromDouble(*p, 10).normalized().toString();
    if (auto p = std::get_if<Decimal>(&v)) return p->toString();
    if (auto p = std::get_if<std::string>(&v)) return *p;
    return {};
}

RecordDesc::RecordDesc(std::string fileName, std::string prefix, Store store, std::vector<FieldDesc> fields,
                       std::vector<KeyDesc> keys)
    : fileName_(std::move(fileName)),
      prefix_(std::move(prefix)),
      store_(store),
      fields_(std::move(fields)),
      keys_(std::move(keys)) {}

namespace {
// With prefix "GLM", "glm:AccountNumber" has its colon at index 3 and gives "AccountNumber".
// "GLM1:AccountNumber" has '1' there and stays whole, so a second buffer's name does not match
// this one's field. The size test comes first because it keeps the index inside the name.
std::string_view withoutPrefix(std::string_view name, std::string_view prefix) {
    if (name.size() > prefix.size() && name[prefix.size()] == ':' &&
        strncasecmp(name.data(), prefix.data(), prefix.size()) == 0)
        return name.substr(prefix.size() + 1);
    return name;
}
}  // namespace

int RecordDesc::fieldIndex(std::string_view name) const {
    name = withoutPrefix(name, prefix_);
    // A linear search in declaration order: of two fields with one name, the first is found.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (sameNameNoCase(fields_[i].name, name)) return int(i);
    return -1;
}

const FieldDesc* RecordDesc::field(std::string_view name) const {
    int i = fieldIndex(name);
    // The pointer is into the descriptor's own list and lives no longer than the descriptor.
    return i < 0 ? nullptr : &fields_[size_t(i)];
}

const FieldDesc* RecordDesc::fieldByNumber(int number) const {
    for (const auto& f : fields_)
        if (f.number == number) return &f;
    return nullptr;
}

const KeyDesc* RecordDesc::key(std::string_view name) const {
    name = withoutPrefix(name, prefix_);
    for (const auto& k : keys_)
        if (sameNameNoCase(k.name, name)) return &k;
    return nullptr;
}

}  // namespace qrv
