#pragma once
// Copying between a record and the ledger's own view of it (a journal line, a journal entry) that
// names the fields the record shares with its counterpart: the pairs of the view's field and the
// record's field that holds it, read and written in one pass.
//
//     constexpr auto pairs = std::make_tuple(pairOf(&EntryHeader::batchId, &GLTRANSGROUPRecord::BATCHID), ...);
//     readPairs(record, view, pairs);   // view.batchId = record.BATCHID, ...
//     writePairs(view, record, pairs);  // record.BATCHID = view.batchId, ...

#include <tuple>

namespace qrv {

template <class View, class Record, class ViewField, class RecordField>
struct FieldPair {
    ViewField View::*view;
    RecordField Record::*record;
};

template <class View, class Record, class ViewField, class RecordField>
constexpr FieldPair<View, Record, ViewField, RecordField> pairOf(ViewField View::*view, RecordField Record::*record) {
    return {view, record};
}

template <class View, class Record, class Pairs>
void readPairs(const Record& record, View& view, const Pairs& pairs) {
    std::apply([&](auto... f) { ((view.*f.view = record.*f.record), ...); }, pairs);
}

template <class View, class Record, class Pairs>
void writePairs(const View& view, Record& record, const Pairs& pairs) {
    std::apply([&](auto... f) { ((record.*f.record = view.*f.view), ...); }, pairs);
}

}  // namespace qrv
