/*
 * Keeps a process-wide, mutex-guarded list of the live procedure arguments. Constructors and
 * destructors maintain it, and thread start-up walks it to copy the values that a new thread
 * adopts.
 */
#include "runtime/values/procedure_argument.h"

#include <algorithm>
#include <mutex>

namespace qrv {
namespace {

struct Arguments {
    std::mutex mutex;
    std::vector<ProcedureArgumentBase*> all;
};

Arguments& arguments() {
    static Arguments a;  // made on first use: arguments of any file may be constructed first
    return a;
}

}  // namespace

ProcedureArgumentBase::ProcedureArgumentBase() {
    std::lock_guard lock(arguments().mutex);
    arguments().all.push_back(this);
}

ProcedureArgumentBase::~ProcedureArgumentBase() {
    std::lock_guard lock(arguments().mutex);
    std::erase(arguments().all, this);
}

InheritedArguments InheritedArguments::ofThisThread() {
    std::lock_guard lock(arguments().mutex);
    InheritedArguments inherited;
    // Copying runs under the non-recursive list mutex, so a queue's pending fill must not
    // construct or destroy an argument.
    for (ProcedureArgumentBase* a : arguments().all) inherited.values_.emplace_back(a, a->copyOfThisThreads());
    return inherited;
}

void InheritedArguments::adoptOnThisThread() const {
    // Raw pointers: the arguments must outlive the capture.
    for (const auto& [argument, copy] : values_) argument->adopt(copy.get());
}

}  // namespace qrv
