#pragma once
// Where a report run finds the set it prints by: the file its progress window scans, in file
// order, for the record the report is given. The ledger's reports keep their sets in GLLIMITS (the
// run's default); the fixed asset report keeps its formats in the equipment module's limit file.
//
//     ReportRunSpec spec{...};
//     spec.setSource = [] { return recordSetSource<EQLIMITSRecord>("EQLimits", [](const EQLIMITSRecord& f, auto wanted) {
//         return wanted && f.LimitID == *wanted; }, [](const EQLIMITSRecord& f) { return ReportSetOptions{...}; }); };

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/records/local_record.h"
#include "suite/records/limits.h"

namespace qrv {

// What the run takes from the set: the page's orientation and the readability bars.
struct ReportSetOptions {
    bool landscape = false;
    bool bars = false;
    int32_t barColour = 0;
};

class ReportSetSource {
public:
    virtual ~ReportSetSource() = default;
    virtual std::string fileName() const = 0;  // "GLLimits": for the warning when a read fails
    virtual long long records() = 0;  // for the progress; -1 when the file cannot be read
    virtual void start() = 0;  // file order from the first record
    virtual int next() = 0;  // 0 when a record was read, else the file error's code
    // Whether the record read is the set the report was given (REPORTFILTER as a number).
    virtual bool wanted(const std::optional<uint32_t>& given) = 0;
    virtual ReportSetOptions options() const = 0;
    // The ledger limit set read, for the reports that print by one; nullptr for other sources.
    virtual const GLLIMITSRecord* limitSet() const { return nullptr; }
};

template <class R>
class RecordSetSource : public ReportSetSource {
public:
    using Wanted = std::function<bool(const R&, const std::optional<uint32_t>&)>;
    using Options = std::function<ReportSetOptions(const R&)>;
    RecordSetSource(std::string fileName, Wanted wanted, Options options)
        : fileName_(std::move(fileName)), wanted_(std::move(wanted)), options_(std::move(options)) {
        scan_.file().setErrors(nullptr);
    }
    std::string fileName() const override { return fileName_; }
    long long records() override { return scan_.file().records(); }
    void start() override { scan_.file().setRecordOrder(); }
    int next() override { return scan_.file().tryNext() == 0 ? 0 : scan_.file().errorCode(); }
    bool wanted(const std::optional<uint32_t>& given) override { return wanted_(scan_.rec, given); }
    ReportSetOptions options() const override { return options_(scan_.rec); }
    const R& record() const { return scan_.rec; }

private:
    std::string fileName_;
    Wanted wanted_;
    Options options_;
    LocalRecord<R> scan_;
};

template <class R>
std::unique_ptr<ReportSetSource> recordSetSource(std::string fileName, typename RecordSetSource<R>::Wanted wanted,
                                                 typename RecordSetSource<R>::Options options) {
    return std::make_unique<RecordSetSource<R>>(std::move(fileName), std::move(wanted), std::move(options));
}

// The ledger's limit sets (GLLIMITS), scanned in file order or by identifier.
std::unique_ptr<ReportSetSource> ledgerLimitSetSource(bool byLimitId);

}  // namespace qrv
