#pragma once
// Finding a job by the start of its name when what was typed is not a job's id: the active jobs
// that are not closed and whose name begins with the typed text (letter case ignored). One match is
// taken at once; several are offered in the job-name pick list.

#include <optional>
#include <string>
#include <string_view>

namespace qrv {

struct JobSearch {
    bool searched = false;  // false: nothing matched, the typed text stays
    std::string jobId;  // the job chosen; blank when the pick list was closed without a choice
};

JobSearch searchJobByName(std::string_view typed, int pickListX, int pickListY);

}  // namespace qrv
