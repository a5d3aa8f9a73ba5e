#pragma once
// What hangs on an unposted entry and its lines follows them into the posted ledger:
//   - notes: an entry's ("GLTG") become the posted entry's ("GLTP"), a line's ("GLTransB") the
//     posted line's ("GLTrans"), each under the posted record's number; moved, or copied when the
//     entry stays in its batch (a repeating batch);
//   - the bank-statement line a line was made for: GLRD:GLTransID names the posted line and
//     GLRD:BatchLineID is released;
//   - the depreciation line a line posts: posted (GLDP:POSTED, ACTUALAMOUNT, FPPOSTED and its
//     label) and released (GLDP:BatchLineID);
//   - the receivables receipt an entry was made for: ARR:GLTRecordID names the posted line made of
//     the receipt's line and ARR:FPPosted its period; the entry link fields are released.
// Every call is part of the caller's unit of work and stops at the first write that fails.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/values/result.h"

namespace qrv {

// The notes of a posted entry are filed under this entity code.
inline constexpr const char* kPostedEntryNotesEntity = "GLTP";

struct PostedLine {
    const GLTRANSBRecord& unposted;
    const GLTRANSRecord& posted;
};

class PostedLinks {
public:
    // Reads once where the notes of unposted entries and lines are, and the depreciation lines
    // waiting for posting.
    static PostedLinks read();

    Result carry(const GLTRANSGROUPRecord& entry, uint32_t postedEntry, const std::vector<PostedLine>& lines,
                 bool entryStays);

private:
    Result carryNotes(const char* fromCode, uint32_t from, const char* toCode, uint32_t to, bool copy);
    Result carryStatementLine(const PostedLine& line);
    Result carryDepreciation(const PostedLine& line);
    Result carryReceipt(const GLTRANSGROUPRecord& entry, const std::vector<PostedLine>& lines);

    std::map<std::string, std::vector<uint32_t>> notes_;  // "GLTG 12" -> note record numbers
    std::map<uint32_t, uint32_t> depreciation_;  // unposted line -> depreciation line
};

}  // namespace qrv
