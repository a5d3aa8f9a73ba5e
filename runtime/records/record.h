#pragma once
// Record descriptors: what a data file's record holds, how its fields are reached generically,
// and its keys. Tables, indexes, record copy and compare, the history key, filter name binding
// and the display's columns are all made from a descriptor.
//
// A record is a plain struct whose members are the fields, declared once with its descriptor by a
// list of its fields and keys (runtime/records/record_declaration.h); QRV_FIELD builds one field by hand.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

enum class FieldType { String, Byte, Short, UShort, Long, ULong, Date, Time, Decimal, Real };

// A field's value, type-erased: whole numbers (Byte..ULong, Date, Time) as long long.
using Value = std::variant<std::monostate, long long, double, Decimal, std::string>;

// Converts a Value to each C++ kind, as the runtime converts (text that is not a number is 0).
long long valueToLong(const Value& v);
double valueToDouble(const Value& v);
Decimal valueToDecimal(const Value& v);
std::string valueToString(const Value& v);

struct FieldDesc {
    std::string name;  // without the prefix: "AccountNumber"
    FieldType type = FieldType::Long;
    int size = 0;  // characters for String, precision for Decimal, bytes otherwise
    int scale = 0;  // digits after the point for Decimal
    int number = 0;  // 1-based field number in the record
    int offset = -1;  // byte offset the suite quotes for the field, -1 where none is known
    Value (*get)(const void* record) = nullptr;
    void (*set)(void* record, const Value& v) = nullptr;  // rounds/cuts to the field's size
    // The field's storage in the record, for the record layer's copy without boxing into a Value:
    // StrBase* (String), Decimal* (Decimal: the Dec's value, which always has the field's scale),
    // uint8_t* / int16_t* / uint16_t* / int32_t* / uint32_t* (Byte .. ULong), int32_t* (Date, Time),
    // double* (Real). nullptr in hand-made descriptors: get/set are used instead.
    void* (*address)(void* record) = nullptr;
};

namespace Key {
enum Flags : unsigned {
    None = 0,
    Unique = 1,  // no two records share the key's value
    NoCase = 2,  // compared regardless of letter case
    AutoNumber = 4,  // the key's last component is numbered one above the highest at insert
};
}

struct KeyPart {
    std::string field;  // field name without prefix
    bool descending = false;
    KeyPart(const char* f) : field(f) {}  // NOLINT: a bare name is an ascending part
    KeyPart(std::string f, bool desc = false) : field(std::move(f)), descending(desc) {}
};

struct KeyDesc {
    std::string name;  // without the prefix: "KEYACCOUNT"
    std::vector<KeyPart> parts;
    unsigned flags = Key::None;
    bool unique() const { return flags & Key::Unique; }
    bool noCase() const { return flags & Key::NoCase; }
    bool autoNumber() const { return flags & Key::AutoNumber; }
};

// Which database a file lives in: the company's data folder, or the installation's control folder.
enum class Store { Company, Control };

class RecordDesc {
public:
    RecordDesc(std::string fileName, std::string prefix, Store store, std::vector<FieldDesc> fields,
               std::vector<KeyDesc> keys);

    const std::string& fileName() const { return fileName_; }  // "GLMASTER"
    const std::string& prefix() const { return prefix_; }  // "GLM"
    Store store() const { return store_; }
    const std::vector<FieldDesc>& fields() const { return fields_; }
    const std::vector<KeyDesc>& keys() const { return keys_; }

    // Lookups by name ignore letter case and accept "PRE:Name" as well as "Name"; nullptr when absent.
    const FieldDesc* field(std::string_view name) const;
    const FieldDesc* fieldByNumber(int number) const;
    const KeyDesc* key(std::string_view name) const;
    int fieldIndex(std::string_view name) const;  // -1 when absent

private:
    std::string fileName_, prefix_;
    Store store_;
    std::vector<FieldDesc> fields_;
    std::vector<KeyDesc> keys_;
};

// ---- generic access, generated per member ----------------------------------------------------

namespace detail {
template <class T>
struct FieldTraits;
template <int N>
struct FieldTraits<Str<N>> {
    static constexpr FieldType type = FieldType::String;
    static constexpr int size = N, scale = 0;
    static Value get(const Str<N>& f) { return f.str(); }
    static void set(Str<N>& f, const Value& v) { f = valueToString(v); }
    static void* address(Str<N>& f) { return static_cast<StrBase*>(&f); }
};
template <int P, int S>
struct FieldTraits<Dec<P, S>> {
    static constexpr FieldType type = FieldType::Decimal;
    static constexpr int size = P, scale = S;
    static Value get(const Dec<P, S>& f) { return f.value(); }
    static void set(Dec<P, S>& f, const Value& v) { f = valueToDecimal(v); }
    static void* address(Dec<P, S>& f) { return const_cast<Decimal*>(&f.value()); }
};
template <class I, FieldType T>
struct IntTraits {
    static constexpr FieldType type = T;
    static constexpr int size = sizeof(I), scale = 0;
    static Value get(const I& f) { return static_cast<long long>(f); }
    static void set(I& f, const Value& v) { f = static_cast<I>(valueToLong(v)); }
    static void* address(I& f) { return &f; }
};
template <>
struct FieldTraits<uint8_t> : IntTraits<uint8_t, FieldType::Byte> {};
template <>
struct FieldTraits<int16_t> : IntTraits<int16_t, FieldType::Short> {};
template <>
struct FieldTraits<uint16_t> : IntTraits<uint16_t, FieldType::UShort> {};
template <>
struct FieldTraits<int32_t> : IntTraits<int32_t, FieldType::Long> {};
template <>
struct FieldTraits<uint32_t> : IntTraits<uint32_t, FieldType::ULong> {};
template <>
struct FieldTraits<Date> {
    static constexpr FieldType type = FieldType::Date;
    static constexpr int size = 4, scale = 0;
    static Value get(const Date& f) { return static_cast<long long>(f.day); }
    static void set(Date& f, const Value& v) { f = static_cast<int32_t>(valueToLong(v)); }
    static void* address(Date& f) { return &f.day; }
};
template <>
struct FieldTraits<Time> {
    static constexpr FieldType type = FieldType::Time;
    static constexpr int size = 4, scale = 0;
    static Value get(const Time& f) { return static_cast<long long>(f.t); }
    static void set(Time& f, const Value& v) { f = static_cast<int32_t>(valueToLong(v)); }
    static void* address(Time& f) { return &f.t; }
};
template <>
struct FieldTraits<double> {
    static constexpr FieldType type = FieldType::Real;
    static constexpr int size = 8, scale = 0;
    static Value get(const double& f) { return f; }
    static void set(double& f, const Value& v) { f = valueToDouble(v); }
    static void* address(double& f) { return &f; }
};

template <class R, class M>
M memberType(M R::*);

template <auto MP>
struct Member {
    template <class R, class M>
    static R recordOf(M R::*);
    using Rec = decltype(recordOf(MP));
    using Type = decltype(memberType(MP));
    using Traits = FieldTraits<Type>;
    static Value get(const void* r) { return Traits::get(static_cast<const Rec*>(r)->*MP); }
    static void set(void* r, const Value& v) { Traits::set(static_cast<Rec*>(r)->*MP, v); }
    static void* address(void* r) { return Traits::address(static_cast<Rec*>(r)->*MP); }
};
}  // namespace detail

template <auto MP>
FieldDesc makeField(const char* name, int number, int offset) {
    using M = detail::Member<MP>;
    return FieldDesc{name,   M::Traits::type, M::Traits::size, M::Traits::scale, number,
                     offset, &M::get,         &M::set,         &M::address};
}

#define QRV_FIELD(Rec, Name, number, offset) ::qrv::makeField<&Rec::Name>(#Name, number, offset)

}  // namespace qrv
