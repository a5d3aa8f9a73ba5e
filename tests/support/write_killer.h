#pragma once
// Doing the harm of a process that dies mid-save: from the call on, this process counts every row
// SQLite writes (insert, update, delete, on any connection opened afterwards) and every write to a
// database, journal or log file, and ends itself with SIGKILL at the write numbered `killAt`
// (counting from 1), before that write is made. For a child process that a test starts and then
// inspects what it left; never for the test process itself.

namespace qrvtest {

void killThisProcessAtWrite(int killAt);

}  // namespace qrvtest
