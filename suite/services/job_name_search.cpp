/*
 * Finds open, active jobs whose name begins with the typed text and returns the id of the one
 * chosen. Matches are collected in the shared RXQUEUE; one match is taken directly, while several
 * are put before the user in a pick list. Either way the chosen row is then read from the queue's
 * buffer.
 */
#include "suite/services/job_name_search.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/records/jobcost.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"

namespace qrv {

namespace {

// A configured length outside 1 to 10 falls back to 10.
size_t jobIdLength() {
    const int length = JOBIDLEN.load();
    return length >= 1 && length <= 10 ? static_cast<size_t>(length) : 10;
}

}  // namespace

JobSearch searchJobByName(std::string_view typed, int pickListX, int pickListY) {
    const std::string wanted = upper(clip(typed));
    if (wanted.empty()) return {};
    size_t matches = 0;
    {
        // The queue is locked only within this block, so the lock is released before the pick list
        // is called.
        auto q = RXQUEUE.lock();
        q->free();
        LocalRecord<JCHEADERRecord> job;
        // The scan starts at the first letter and covers all names under it; the full prefix is
        // compared row by row, without regard to case.
        job.rec.JobName = wanted.substr(0, 1);
        job.file().setAt("KEYJOBNAME");
        while (job.file().tryNext() == 0) {
            const std::string name = upper(job.rec.JobName.str());
            if (name.substr(0, 1) > wanted.substr(0, 1)) break;
            if (name.compare(0, wanted.size(), wanted) != 0 || job.rec.Closed == 1 || job.rec.Active == 0) continue;
            q->row.Line = clip(job.rec.JobID.str()) + " - " + job.rec.JobName.str();
            q->add();
            ++matches;
        }
        // Loads the only match into the row buffer, where the code below looks for the choice.
        if (matches == 1) q->get(1);
    }
    if (matches == 0) return {};
    if (matches > 1) {
        // Packs both coordinates into one number, x before the decimal point and y in thousandths:
        // 120 and 45 become 120.045.
        GLO_INCREMENT = pickListX + pickListY / 1000.0;
        globalRequest() = SelectRecord;
        if (ProcedureRegistry::instance().contains("SELECTJOBBYNAME"))
            ProcedureRegistry::instance().call("SELECTJOBBYNAME");
    }
    // The row is "<job id> - <name>": the id is what stands before the separator.
    const std::string chosen = RXQUEUE.lock()->row.Line.str();
    const std::string id = chosen.substr(0, chosen.find(" - "));
    return {true, clip(sub(id, 1, static_cast<long>(jobIdLength())))};
}

}  // namespace qrv
