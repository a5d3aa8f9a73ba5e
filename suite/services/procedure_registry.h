#pragma once
// The procedures that the module exports, by name, as the main program starts them from its
// menus. Each procedure's file registers its exported name with a static registrar:
//
//     static const qrv::ProcedureRegistrar reg("BROWSEGLMASTER", &BrowseGLMaster);
//
// Names are compared regardless of letter case. A procedure is started on a thread of its own
// (start) or called on the caller's thread (call: nothing more than calling it directly).
// A procedure calls another directly, through its header, when the callee is in its own floor or
// beneath; by name only from the host and its menus, for the suite's other modules
// (suite/sibling_*.cpp) and for a peer subsystem it does not stand on (scripts/check_rules.py).

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qrv {

using Procedure = std::function<void()>;

class UnknownProcedure : public std::runtime_error {
public:
    explicit UnknownProcedure(const std::string& name) : std::runtime_error("no procedure named " + name) {}
};

// A procedure running on a thread of its own. join() waits for it and rethrows what it threw.
// Destroying a handle that was not joined joins it first.
class ProcedureThread {
public:
    ProcedureThread() = default;
    explicit ProcedureThread(Procedure proc);
    ProcedureThread(ProcedureThread&&) noexcept = default;
    ProcedureThread& operator=(ProcedureThread&& other) noexcept;
    ~ProcedureThread();

    bool joinable() const { return thread_.joinable(); }
    void join();

private:
    std::thread thread_;
    std::shared_ptr<std::exception_ptr> failure_;
};

class ProcedureRegistry {
public:
    static ProcedureRegistry& instance();

    // Registers a procedure; registering a name twice throws std::logic_error.
    void add(std::string_view name, Procedure proc);
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;  // upper case, sorted

    void call(std::string_view name) const;  // throws UnknownProcedure
    ProcedureThread start(std::string_view name) const;  // throws UnknownProcedure

private:
    ProcedureRegistry() = default;
    Procedure find(std::string_view name) const;

    struct Impl;
    Impl& impl() const;
};

struct ProcedureRegistrar {
    ProcedureRegistrar(std::string_view name, Procedure proc) {
        ProcedureRegistry::instance().add(name, std::move(proc));
    }
};

// Registers a procedure under its exported name at start-up, in the file that defines it:
//     QRV_REGISTER_PROCEDURE("BROWSEGLFISCAL", &BrowseGLFiscal);
// Each registration gets a name of its own, also where several files are compiled as one.
#define QRV_REGISTER_PROCEDURE(name, ...) \
    static const ::qrv::ProcedureRegistrar QRV_REGISTRAR_NAME_(__COUNTER__)(name, __VA_ARGS__)
#define QRV_REGISTRAR_NAME_(n) QRV_REGISTRAR_JOIN_(procedureRegistrar, n)
#define QRV_REGISTRAR_JOIN_(a, b) a##b

}  // namespace qrv
