#pragma once
// Arguments that one procedure hands another through a global: each thread has its own value, so a
// window on one thread never changes what a procedure on another is about to read. A procedure
// called directly reads its caller's value (the same thread); a procedure started on a thread of
// its own starts with a copy of its starter's values: whoever starts a procedure thread captures
// the arguments on the starting thread and adopts them first thing on the new one.
//
//     extern ProcedureArgument<Str<3000>> REPORTFILTER;
//     REPORTFILTER.set(Str<3000>("CreditCardsOnly"));   // then the call that reads it
//
// get()/set()/with() read as those of Shared<T> (shared_value.h), so a global can move between the
// two without its users changing.

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/values/queue.h"

namespace qrv {

class ProcedureArgumentBase {
public:
    ProcedureArgumentBase(const ProcedureArgumentBase&) = delete;
    ProcedureArgumentBase& operator=(const ProcedureArgumentBase&) = delete;

    // This thread's value, copied; and putting such a copy in place on this thread.
    virtual std::shared_ptr<const void> copyOfThisThreads() const = 0;
    virtual void adopt(const void* copy) = 0;

protected:
    ProcedureArgumentBase();
    ~ProcedureArgumentBase();
};

template <class T>
class ProcedureArgument : public ProcedureArgumentBase {
public:
    ProcedureArgument() = default;
    explicit ProcedureArgument(T initial) : initial_(std::move(initial)) {}

    T get() const { return current(); }
    template <class U>
    void set(U&& v) {
        replacing();
        slot() = std::forward<U>(v);
    }
    template <class F>
    decltype(auto) with(F&& f) {
        return std::forward<F>(f)(current());
    }

    std::shared_ptr<const void> copyOfThisThreads() const override { return std::make_shared<T>(current()); }
    void adopt(const void* copy) override {
        replacing();
        slot() = *static_cast<const T*>(copy);
    }

protected:
    // This thread's value as its users see it; and what happens before it is replaced. A kind of
    // argument that keeps more beside its value (a queue's rows still to be made) overrides both.
    virtual T& current() const { return slot(); }
    virtual void replacing() const {}

    T& slot() const {
        thread_local std::unordered_map<const ProcedureArgument*, T> values;
        auto found = values.find(this);
        if (found == values.end()) found = values.emplace(this, initial_).first;
        return found->second;
    }

private:
    T initial_{};
};

// A queue handed between procedures (report footer lines, export rows): one per thread, with the
// lock() of SharedQueue — there is nothing to lock, the queue is this thread's alone.
//
// A procedure that leaves many rows (a long report's export rows) may leave them to be made when
// the queue is next used on the thread (fillWhenUsed): a caller that never reads them never holds
// them all in memory.
template <class Row>
class ProcedureQueue final : public ProcedureArgument<Queue<Row>> {
public:
    class Access {
    public:
        explicit Access(Queue<Row>& q) : queue_(&q) {}
        Queue<Row>* operator->() const { return queue_; }
        Queue<Row>& operator*() const { return *queue_; }

    private:
        Queue<Row>* queue_;
    };
    Access lock() { return Access(current()); }

    // Empties this thread's queue; `fill` adds its rows when the queue is next used on the thread,
    // or when a procedure thread is started from it.
    void fillWhenUsed(std::function<void(Queue<Row>&)> fill) {
        this->slot().free();
        pending()[this] = std::move(fill);
    }

private:
    using Fills = std::unordered_map<const ProcedureQueue*, std::function<void(Queue<Row>&)>>;
    static Fills& pending() {
        thread_local Fills fills;
        return fills;
    }
    // The queue with the rows left to fill it made first.
    Queue<Row>& current() const override {
        Queue<Row>& q = this->slot();
        Fills& fills = pending();
        if (auto found = fills.find(this); found != fills.end()) {
            std::function<void(Queue<Row>&)> fill = std::move(found->second);
            fills.erase(found);
            fill(q);
        }
        return q;
    }
    void replacing() const override { pending().erase(this); }
};

// Every procedure argument's value on this thread, to hand to a procedure thread being started.
class InheritedArguments {
public:
    static InheritedArguments ofThisThread();
    void adoptOnThisThread() const;

private:
    std::vector<std::pair<ProcedureArgumentBase*, std::shared_ptr<const void>>> values_;
};

}  // namespace qrv
