#pragma once
// The account search (SEARCHGLMASTER): finds an account by any run of characters of its number or description.
// The caller blanks SearchAccount, runs SearchGLMaster on its own thread and reads SearchAccount
// afterwards: blank when nothing was chosen, else the chosen account number.

#include <string_view>

#include "runtime/values/shared_value.h"
#include "runtime/values/field_types.h"
#include "runtime/values/queue.h"

namespace qrv {

// One account as the search offers it.
struct SearchQRow {
    Str<15> SQItemID;
    Str<60> SQDescription;
};

extern Shared<Str<15>> SearchAccount;  // the search's answer, one for the whole process
extern SharedQueue<SearchQRow> SearchQ;  // every account with a number, refilled as the window opens

// Whether an account matches a search text: a blank text matches everything; otherwise the text in
// capitals, without trailing blanks (leading blanks count), occurs in the number or description in capitals.
bool accountMatchesSearch(std::string_view searchText, std::string_view number, std::string_view description);

void SearchGLMaster();

}  // namespace qrv
