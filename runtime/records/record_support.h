#pragma once
// Helpers for declaring the records of the data dictionary: the elements of an array field
// (DIM(n)) as fields of their own, the list of the records declared, and the descriptor of a
// second record buffer on a file.

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

// Bytes one element of an array field takes in the suite's record layout.
template <auto MP>
constexpr int elementBytes() {
    using Traits = detail::FieldTraits<typename decltype(detail::memberType(MP))::value_type>;
    if constexpr (Traits::type == FieldType::Decimal) return Traits::size / 2 + 1;  // packed digits
    else return Traits::size;
}

namespace detail {
template <auto MP, size_t I>
struct ElementMember {
    template <class R, class M>
    static R recordOf(M R::*);
    using Rec = decltype(recordOf(MP));
    using Array = decltype(memberType(MP));
    using Traits = FieldTraits<typename Array::value_type>;
    static Value get(const void* r) { return Traits::get((static_cast<const Rec*>(r)->*MP)[I]); }
    static void set(void* r, const Value& v) { Traits::set((static_cast<Rec*>(r)->*MP)[I], v); }
};

template <auto MP, size_t... I>
void appendElements(std::vector<FieldDesc>& out, const std::string& name, int firstNumber, int firstOffset,
                    std::index_sequence<I...>) {
    (out.push_back(FieldDesc{name + "_" + std::to_string(I + 1), ElementMember<MP, I>::Traits::type,
                             ElementMember<MP, I>::Traits::size, ElementMember<MP, I>::Traits::scale,
                             firstNumber + int(I), firstOffset < 0 ? -1 : firstOffset + int(I) * elementBytes<MP>(),
                             &ElementMember<MP, I>::get, &ElementMember<MP, I>::set}),
     ...);
}
}  // namespace detail

// Appends the elements of the array member MP as fields "Name_1" .. "Name_n", numbered from
// `firstNumber`; their offsets follow `firstOffset` element by element (-1 when not known).
template <auto MP>
void appendElementFields(std::vector<FieldDesc>& out, const std::string& name, int firstNumber, int firstOffset) {
    constexpr size_t n = std::tuple_size_v<decltype(detail::memberType(MP))>;
    detail::appendElements<MP>(out, name, firstNumber, firstOffset, std::make_index_sequence<n>{});
}

// Every record the program declares (QRV_RECORD_DESCRIPTOR registers each as the program starts):
// the descriptors' functions, so that what must hold for every file can be checked on all of them.
using DescriptorOf = const RecordDesc& (*)();
const std::vector<DescriptorOf>& declaredRecords();
bool declareRecord(DescriptorOf descriptor);

// The descriptor of a second record buffer on the file of `file`: the same table, fields and
// keys, under the buffer's own prefix (so that "GLM1:AccountNumber" names a field).
RecordDesc secondBufferOf(const RecordDesc& file, std::string prefix);

}  // namespace qrv
