#pragma once
// The pick lists of the suite's other modules (jobs, cost codes, equipment, cost categories, items,
// locations, areas) as the ledger calls them: one file's records in a key's order, limited to a
// range where the caller named one, opened on the record whose key the caller left in the file's
// buffer. Called with the select request it answers 1 with the chosen record in the thread's buffer
// of the file, 2 when closed without a choice.

#include <string>
#include <vector>

#include "runtime/windows/control_binding.h"
#include "runtime/records/record.h"

namespace qrv {

struct PickerColumn {
    std::string header;
    int width = 60;
    Binding field;
    std::string picture = {};
};

struct PickerList {
    std::string title;
    std::string procedureName;
    const RecordDesc* file = nullptr;
    void* buffer = nullptr;
    std::string key;  // the list's order
    std::vector<Binding> range;  // the key's leading components, equal to these values
    std::string locatorField;  // the field the list opens on ("JCH:JobID")
    std::vector<PickerColumn> columns;
};

void runRecordPicker(const PickerList& list);

}  // namespace qrv
