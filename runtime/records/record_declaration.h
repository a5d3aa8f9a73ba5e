#pragma once
// Records declared once: a record's fields and keys are one list, from which both its struct
// members and its descriptor (runtime/records/record.h) are made, so that the two can never disagree and a
// new field is one line.
//
//     // GLBATCH (prefix GLB): one row per unposted batch.
//     #define QRV_GLBATCH_RECORD(FIELD, KEY)
//         FIELD(BATCHID, 1, 0, uint16_t)
//         FIELD(Description, 4, 14, Str<25>)
//         FIELD(SECURE, 5, 39, uint8_t) /* 0 allow other users, 1 disallow, 2 hide */
//         FIELD(Amounts, 6, -1, std::array<Dec<15, 2>, 12>)
//         KEY("KEYBATCHID", Key::Unique | Key::AutoNumber, "BATCHID")
//         KEY("KEYDESCRIPTION", Key::None, "Description", KeyPart("BATCHID", true))
//     struct GLBATCHRecord {
//         QRV_RECORD_MEMBERS(QRV_GLBATCH_RECORD)
//         static const RecordDesc& descriptor();
//     };
//
//     // in the .cpp, inside namespace qrv:
//     QRV_RECORD_DESCRIPTOR(GLBATCHRecord, "GLBATCH", "GLB", Store::Company, QRV_GLBATCH_RECORD)
//
// (each line of the list but the last ends with a backslash, as a macro's lines do.)
// FIELD(name, number, byte offset (-1 where not known), type): members are declared in the list's
// order and start empty (zero, blank). The type comes last, so that one with a comma needs no
// parentheses; a field named as its type is declared with the type's full name (qrv::Date). An array field (std::array) becomes the descriptor fields "Name_1" .. "Name_n",
// numbered from its number. KEY(name, flags, parts...): the parts are field names, or
// KeyPart("Field", true) for a descending part.

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/records/record.h"
#include "runtime/records/record_support.h"

namespace qrv {

namespace detail {
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
}  // namespace detail

// Appends the descriptor field (or, for an array, the element fields) of the member MP.
template <auto MP>
void appendField(std::vector<FieldDesc>& fields, const char* name, int number, int offset) {
    if constexpr (detail::IsStdArray<decltype(detail::memberType(MP))>::value)
        appendElementFields<MP>(fields, name, number, offset);
    else fields.push_back(makeField<MP>(name, number, offset));
}

}  // namespace qrv

#define QRV_RECORD_MEMBER_(name, number, offset, ...) __VA_ARGS__ name{};
#define QRV_RECORD_SKIP_(...)
#define QRV_RECORD_FIELD_(name, number, offset, ...) ::qrv::appendField<&Self::name>(fields, #name, number, offset);
#define QRV_RECORD_KEY_(name, flags, ...) keys.push_back(::qrv::KeyDesc{name, {__VA_ARGS__}, flags});

// The members of a record struct, from its list.
#define QRV_RECORD_MEMBERS(LIST) LIST(QRV_RECORD_MEMBER_, QRV_RECORD_SKIP_)

// The definition of Rec::descriptor(), from its list: the file's name, prefix and store; the record
// is among declaredRecords() (runtime/records/record_support.h) from the program's start.
#define QRV_RECORD_DESCRIPTOR(Rec, file, prefix, store, LIST) \
    const ::qrv::RecordDesc& Rec::descriptor() { \
        static const ::qrv::RecordDesc d = [] { \
            using Self = Rec; \
            std::vector<::qrv::FieldDesc> fields; \
            std::vector<::qrv::KeyDesc> keys; \
            LIST(QRV_RECORD_FIELD_, QRV_RECORD_SKIP_) \
            LIST(QRV_RECORD_SKIP_, QRV_RECORD_KEY_) \
            return ::qrv::RecordDesc(file, prefix, store, std::move(fields), std::move(keys)); \
        }(); \
        return d; \
    } \
    [[maybe_unused]] static const bool QRV_DECLARED_NAME_(__COUNTER__) = ::qrv::declareRecord(&Rec::descriptor);
#define QRV_DECLARED_NAME_(n) QRV_DECLARED_JOIN_(recordDeclared, n)
#define QRV_DECLARED_JOIN_(a, b) a##b
