/*
 * Gives each thread one EntryValues, made on first use and kept until the thread ends.
 */
#include "batches/entry_values.h"

namespace qrv {

EntryValues& entryValues() {
    thread_local EntryValues values;
    return values;
}

}  // namespace qrv
