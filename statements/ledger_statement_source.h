#pragma once
// The statement figures of this company's ledger: its chart (GLMASTER, in file order) and every
// period balance row (GLBAL), read once when the source is made; the cut-off reads the posted lines
// (GLTRANS) of one period.

#include "statements/statement_source.h"

namespace qrv {

// How many balance rows the company has (what "Nothing to Print" counts for the statements).
long long balanceRowsOnFile();

class LedgerStatementSource : public StatementSource {
public:
    LedgerStatementSource();
    std::map<std::string, Decimal> postedAfter(int period, Date day) const override;
};

}  // namespace qrv
