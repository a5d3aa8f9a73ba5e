#pragma once
// The statement placement of the account form's "Financial Statement" tab. It is installed at
// start-up; installing it again (after setAccountFormPlacement replaced it) puts it back.

namespace qrv {

void installAccountFormStatementPlacement();

}  // namespace qrv
