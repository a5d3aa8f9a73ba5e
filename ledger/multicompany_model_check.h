#pragma once
// The rules the multi-company statement design keeps over its records (GLSTMT formats marked
// multi-company, GLCCOMP companies of a format, GLCGROUP line items, GLCGMEM members), checked in
// one place beside the single-company model's (statement_model_check.h):
//
// 1. a format takes in each company at most once, and a company row belongs to a multi-company format;
// 2. an account member names an account and a company, and the company is one the format takes in;
//    an account of a company is an account member of at most one line item per format;
// 3. member kinds follow the line type: a heading has none, a single account at most one and an
//    account, a master account only accounts, a total only line items;
// 4. a line item is a line-item member of at most one total, and of a total of its own format;
// 5. no two line items hold the same sort position;
// 6. no member without its line item (a total's member naming a line item that is gone is none: it
//    stays until the total's form is opened);
// 7. no line item without its multi-company format;
// 8. an account member names no line item, a line-item member no account or company.
//
// The gathering and the consolidated statement read the model trusting these.

#include <string>
#include <vector>

namespace qrv {

// What breaks the rules, one text per breach ("account 1000 of company OPS is a member of line items 3
// and 7 of format 2"); empty when the model holds.
std::vector<std::string> multiCompanyModelBreaches();

}  // namespace qrv
