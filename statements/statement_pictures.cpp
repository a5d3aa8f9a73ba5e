/*
 * Picks number pictures from two switches; with brackets the budget percents share the ordinary
 * percent picture, and without them they take a narrower one that is blank at zero.
 */
#include "statements/statement_pictures.h"

namespace qrv {

StatementPictures statementPictures(bool brackets, bool commas) {
    if (brackets && commas) return {"@n(17.2)", "@n(17.2)", "@n(9.2)", "@n(9.2)"};
    if (brackets) return {"@n(17_.2)", "@n(17_.2)", "@n(9_.2)", "@n(9_.2)"};
    if (commas) return {"@n-17.2", "@n-17.2", "@n-9.2", "@N-7_.2B"};
    return {"@n-18_.2", "@n-17_.2", "@n-9_.2", "@N-7_.2B"};
}

std::string trendPicture(bool brackets, bool commas) {
    if (brackets) return commas ? "@n(15)" : "@n(15_)";
    return commas ? "@n-15" : "@n-18_";
}

}  // namespace qrv
