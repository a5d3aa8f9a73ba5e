/*
 * Defines the queues that the header declares extern, once for the program.
 */
#include "suite/services/queues.h"

namespace qrv {

SharedQueue<TagQueRow> TAGQUE;
ProcedureQueue<TagQue2Row> TAGQUE2;
ProcedureQueue<RptLimitQRow> RPTLIMITQ;
ProcedureQueue<RxQueueRow> RXQUEUE;
ProcedureQueue<ExportQRow> ExportQ;

}  // namespace qrv
