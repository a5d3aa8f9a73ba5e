#pragma once
// A failure of SQLite on a connection: its result code and message.

#include <stdexcept>
#include <string>

namespace qrv {

struct DatabaseError : std::runtime_error {
    DatabaseError(int rc, const std::string& what) : std::runtime_error(what), code(rc) {}
    int code;  // SQLite's (extended) result code
};

}  // namespace qrv
