// "Create a Group of Depreciation Transactions": a month's depreciation of the fixed assets made into
// one journal entry in an unposted batch (depreciation_batch.h). The user picks the month among
// those with lines to post, names a fiscal period, a batch and a date, and proceeds; a batch the
// user may not add to is refused before anything is written. The period's status and the accounts
// are posting's to weigh, as for every batch, and the batch's in-use mark is not asked about. The
// window keeps its month and line lists to itself.
#include "assets_loans/asset_procedures.h"
#include "assets_loans/depreciation_batch.h"
#include "assets_loans/month_batch_window.h"
#include "batches/batch_access.h"
#include "batches/batch_procedures.h"
#include "batches/entry_period.h"
#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "runtime/values/clock.h"
#include "runtime/windows/control_list.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kDepreciationUnable = "Unable to Proceed";
constexpr const char* kDepreciationHelpTopic = "html/GL_Fixed_Assets.htm#gl_fa_create_depreciation_transaction_batch";

struct DepreciationFields {
    Dec<15, 2> total;
    uint16_t fiscalPeriod = 0;
    uint16_t batch = 0;
    Date date;
};

void buildWindow(Window& w, DepreciationFields& f) {
    addMonthList(w);
    w.list("?LineList", {0, 0, 0, 90})
        .columns(underHeading("Fixed Asset Depreciation Amounts to be Posted",
                              {{"Asset ID", 50}, {"Description", 150}, {"Depreciation Amount", 70, "@n-15.2"}}));
    w.prompt("?Total:Prompt", "Total:", {});
    w.entry("?Total", {}, f.total, "@n-15.2").readOnly().skip();
    addPeriodAndBatch(w, f.fiscalPeriod, f.batch, "Batch");
    w.prompt("?MOD:DATE:Prompt", "Date", {});
    w.entry("?MOD:DATE", {}, f.date, "@d1");
    w.button("?DateCalendar", "...", {});
    addCloseHelpProceed(w);
}

// The batch the window proposes: the first (in file order) whose description holds "DEPR" in any
// letter case, else the first by number; 0 when there is none.
uint16_t proposedDepreciationBatch() {
    LocalRecord<GLBATCHRecord> b;
    b.file().setRecordOrder();
    while (b.file().tryNext() == 0) {
        std::string d = b.rec.Description.str();
        for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (d.find("DEPR") != std::string::npos) return b.rec.BATCHID;
    }
    b.file().set("KEYBATCHID");
    return b.file().tryNext() == 0 ? b.rec.BATCHID : 0;
}

class DepreciationWindow : public MonthBatchWindow {
public:
    DepreciationWindow(Window& w, DepreciationFields& f)
        : MonthBatchWindow(w, {"CreateDepreciationBatch", kDepreciationHelpTopic, f.fiscalPeriod, f.batch}), f_(f) {}

    int Init() override {
        if (int level = MonthBatchWindow::Init()) return level;
        Window& w = window();
        w["?LineList"].rows(&lineRows_);
        offerPeriodAndBatch({"?MOD:DATE"});
        f_.date = today();
        f_.batch = proposedDepreciationBatch();
        w.setBusy(true);
        buildLists();
        w.setBusy(false);
        showNames();
        Open();
        return Level::GoOn;
    }

private:
    const std::vector<DueMonth>& months() const override { return lists_.months; }
    void fillMonth() override { fillLines(); }

    std::optional<std::string> batchName(uint16_t id) const override {
        const std::optional<GLBATCHRecord> batch = readBatch(id);
        if (!batch) return std::nullopt;
        return clip(batch->Description.str());
    }

    std::optional<uint16_t> pickFromBatchList(uint16_t current) override {
        GLB.BATCHID = current;
        globalRequest() = SelectRecord;
        SelectGLBatchYE();
        if (globalResponse() != RequestCompleted) return std::nullopt;
        return GLB.BATCHID;
    }

    void takeOwnF2(int field) override {
        if (field == window().id("?MOD:DATE")) pickDate();
    }

    int takeOwnAccepted(int field) override {
        if (field == window().id("?DateCalendar")) pickDate();
        return Level::GoOn;
    }

    void buildLists() {
        lists_ = offeredDepreciation(today());
        monthRows_.clear();
        for (const DueMonth& m : lists_.months)
            monthRows_.add({clip(leftJustify(formatPicture(m.first, "@d014"))), m.description});
        highlightTodaysMonth();
        fillLines();
    }

    void fillLines() {
        lineRows_.clear();
        lines_.clear();
        Decimal total;
        if (const DueMonth* month = highlightedMonth()) lines_ = depreciationOfMonth(lists_, month->first);
        for (const DepreciationLine& l : lines_) {
            lineRows_.add({l.assetId, l.description, clip(leftJustify(formatPicture(l.amount, "@n-15.2")))});
            total += l.amount;
        }
        f_.total = total;
        window()["?LineList"].selectRow(lines_.empty() ? 0 : 1);
        window().displayAll();
    }

    void pickDate() {
        Update();
        if (const std::optional<Date> chosen = askDate("Select a Date", f_.date)) f_.date = *chosen;
        window().displayAll();
    }

    // The first reason the month cannot be batched as the window stands, shown; false then.
    bool mayProceed() {
        Window& w = window();
        auto refuse = [&](const std::string& text, const char* focus = nullptr) {
            message(text, kDepreciationUnable, Icon::Information);
            if (focus) w.select(focus);
            return false;
        };
        if (lists_.months.empty()) return refuse("There are no depreciation entries to be posted.");
        if (!highlightedMonth()) return refuse("Please Select a Month to process.");
        if (lines_.empty()) return refuse("There are no depreciation entries to be posted for the selected month.");
        if (!readPeriod(f_.fiscalPeriod))
            return refuse("Please select a Fiscal Period before proceeding.", "?MOD:FISCALPERIOD");
        const std::optional<GLBATCHRecord> batch = f_.batch ? readBatch(f_.batch) : std::nullopt;
        if (!batch) return refuse("Please select a Transaction Batch before proceeding.", "?MOD:BATCH");
        if (batch->REPEATING != 0)
            return refuse(
                "Depreciation Entries cannot be created in a Repeating Batch.|Please select a different "
                "Transaction Batch before proceeding.",
                "?MOD:BATCH");
        if (!mayAddEntries(*batch)) {
            w.select("?MOD:BATCH");
            return false;
        }
        return true;
    }

    void proceed() override {
        if (!mayProceed()) return;
        const std::optional<GLFISCALRecord> period = readPeriod(f_.fiscalPeriod);
        DepreciationRequest request{.period = f_.fiscalPeriod,
                                    .periodLabel = clip(period->FPLabel.str()),
                                    .batch = f_.batch,
                                    .date = f_.date,
                                    .user = clip(USERID.get().str())};
        const std::optional<uint16_t> entry = withProgress([&] { return writeDepreciationBatch(request, lines_); });
        if (!entry) {  // a failed write was shown; lines batched meanwhile by another station are gone
            buildLists();
            return;
        }
        message(
            "A batch of transactions has been created and  |is ready for Proof Listing and Posting through |the "
            "General Ledger Transactions menu option.",
            "Process Complete", Icon::Information);
        SetResponse(RequestCompleted);
    }

    DepreciationFields& f_;
    DepreciationLists lists_;
    std::vector<DepreciationLine> lines_;
    TextListModel lineRows_;
};

}  // namespace

void CreateDepreciationBatch() {
    DepreciationFields f;
    Window w("Create a Group of Depreciation Transactions", {0, 0, 340, 300});
    buildWindow(w, f);
    DepreciationWindow manager(w, f);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("CREATEDEPRECIATIONBATCH", &CreateDepreciationBatch);

}  // namespace qrv
