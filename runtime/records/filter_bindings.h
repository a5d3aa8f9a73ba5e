#pragma once
// The names that filter texts may use besides the fields of a view's own files: procedure
// variables and whole record buffers that a procedure makes known by name. Names ignore letter
// case. A name is read through its getter each time a filter needs its value.
//
//     qrv::Bindings names;
//     names.bindVar("CurrentFiscalPeriod", CurrentFiscalPeriod);    // any field-type variable
//     names.bind("ShowOpen", [&] { return qrv::Value(ShowOpen ? 1LL : 0LL); });
//     names.bindRecord(GLR);                                          // GLR:AccountNumber, ...

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

class Bindings {
public:
    using Getter = std::function<Value()>;

    // Binds `name` (replacing an earlier binding of the same name) to a getter.
    void bind(std::string name, Getter get);

    // Binds a variable of a field type (Str<N>, Dec<P,S>, Date, Time, integers, double) by reference.
    template <class T>
    void bindVar(std::string name, const T& var) {
        bind(std::move(name), [&var] { return detail::FieldTraits<T>::get(var); });
    }

    // Makes every field of a record buffer known as "PRE:Field".
    void bindRecord(const RecordDesc& desc, const void* buffer);
    template <class R>
    void bindRecord(const R& record) {
        bindRecord(R::descriptor(), &record);
    }

    // A name as bound: the getter, and the field when the name is a field of a bound record.
    struct Entry {
        Getter get;
        const FieldDesc* field = nullptr;
    };
    // The binding of `name`, or nullptr. Names bound singly come before record fields.
    std::optional<Entry> find(std::string_view name) const;

private:
    struct Named {
        std::string name;
        Getter get;
    };
    struct BoundRecord {
        const RecordDesc* desc;
        const void* buffer;
    };
    std::vector<Named> names_;
    std::vector<BoundRecord> records_;
};

}  // namespace qrv
