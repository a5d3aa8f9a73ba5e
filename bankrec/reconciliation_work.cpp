/*
 * Creates each thread's working set on its first call and keeps it until that thread ends.
 */
#include "bankrec/reconciliation_work.h"

namespace qrv {

ReconciliationWork& reconciliationWork() {
    thread_local ReconciliationWork work;
    return work;
}

}  // namespace qrv
