#include "suite/services/procedure_registry.h"

#include <latch>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/windows/display.h"
#include "runtime/values/procedure_argument.h"
#include "runtime/values/text.h"

namespace qrv {

struct ProcedureRegistry::Impl {
    mutable std::mutex mutex;
    std::map<std::string, Procedure> procedures;
};

ProcedureRegistry::Impl& ProcedureRegistry::impl() const {
    static Impl impl;  // made on first use, so registrars of any file may run first
    return impl;
}

ProcedureRegistry& ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(std::string_view name, Procedure proc) {
    std::lock_guard lock(impl().mutex);
    if (!impl().procedures.emplace(upper(name), std::move(proc)).second) {
        throw std::logic_error("procedure registered twice: " + std::string(name));
    }
}

bool ProcedureRegistry::contains(std::string_view name) const {
    std::lock_guard lock(impl().mutex);
    return impl().procedures.count(upper(name)) != 0;
}

std::vector<std::string> ProcedureRegistry::names() const {
    std::lock_guard lock(impl().mutex);
    std::vector<std::string> out;
    for (const auto& [name, proc] : impl().procedures) out.push_back(name);
    return out;
}

Procedure ProcedureRegistry::find(std::string_view name) const {
    std::lock_guard lock(impl().mutex);
    auto it = impl().procedures.find(upper(name));
    if (it == impl().procedures.end()) throw UnknownProcedure(std::string(name));
    return it->second;
}

void ProcedureRegistry::call(std::string_view name) const { find(name)(); }

ProcedureThread ProcedureRegistry::start(std::string_view name) const { return ProcedureThread(find(name)); }

ProcedureThread::ProcedureThread(Procedure proc) : failure_(std::make_shared<std::exception_ptr>()) {
    // The new procedure shows its windows where its starter shows them, and starts with a copy of
    // its starter's procedure arguments.
    // The starter goes on only once the display knows the new procedure is at work, so that a
    // display never shows the starter idle before its procedure has begun.
    std::latch begun(1);
    thread_ = std::thread([proc = std::move(proc), failure = failure_, display = Display::currentOrNull(),
                           arguments = InheritedArguments::ofThisThread(), &begun] {
        arguments.adoptOnThisThread();
        DisplayScope scope(display);
        if (display) display->procedureStarted(std::this_thread::get_id());
        begun.count_down();
        try {
            proc();
        } catch (...) {
            *failure = std::current_exception();
            if (display) display->procedureFailed(*failure);
        }
        if (display) display->procedureEnded();
    });
    begun.wait();
}

ProcedureThread& ProcedureThread::operator=(ProcedureThread&& other) noexcept {
    if (this != &other) {
        if (thread_.joinable()) thread_.join();
        thread_ = std::move(other.thread_);
        failure_ = std::move(other.failure_);
    }
    return *this;
}

ProcedureThread::~ProcedureThread() {
    if (thread_.joinable()) thread_.join();
}

void ProcedureThread::join() {
    thread_.join();
    if (failure_ && *failure_) {
        auto e = *failure_;
        *failure_ = nullptr;
        std::rethrow_exception(e);
    }
}

}  // namespace qrv
