#pragma once
// The family of the windows that make a month's due amounts into a batch (depreciation, loan
// billing): the user highlights a month, names a fiscal period and a batch (F2 or "..." picks
// either), and proceeds. A member adds its own list of the month's amounts, its batch file and
// what proceeding writes:
//
//   window   addMonthList ... the member's controls ... addPeriodAndBatch ... addCloseHelpProceed
//   manager  MonthBatchWindow, told its procedure name, help topic and the two fields.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets_loans/due_months.h"
#include "runtime/windows/control_list.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

// The instructions and the "Transaction Month" list.
void addMonthList(Window& w);
// The progress bar, the fiscal period and the batch with their lookups and names.
void addPeriodAndBatch(Window& w, uint16_t& fiscalPeriod, uint16_t& batch, std::string batchPrompt);
void addCloseHelpProceed(Window& w);

class MonthBatchWindow : public WindowManager {
public:
    struct Member {
        std::string_view procedureName;
        std::string_view helpTopic;
        uint16_t& fiscalPeriod;
        uint16_t& batch;
    };
    MonthBatchWindow(Window& w, Member member) : WindowManager(w), member_(member) {}

    // The window's name, Close, its help and the month list; the member goes on with its own list.
    int Init() override;
    int TakeNewSelection() override;
    int TakeFieldEvent() override;
    int TakeAccepted() override;

protected:
    // F2 on the period and the batch (and on `moreF2Fields`), the period's range and the current period.
    void offerPeriodAndBatch(std::initializer_list<const char*> moreF2Fields = {});

    // ---- what a member tells ----
    virtual const std::vector<DueMonth>& months() const = 0;
    // The highlighted month's amounts are listed again.
    virtual void fillMonth() = 0;
    // The batch's description; nullopt when there is no such batch.
    virtual std::optional<std::string> batchName(uint16_t batch) const = 0;
    // The batch the user picks from the batch list, nullopt when none was picked.
    virtual std::optional<uint16_t> pickFromBatchList(uint16_t current) = 0;
    // Proceeds with the batch (after Update): writes, or refuses and says why.
    virtual void proceed() = 0;
    // The member's own fields' new selections and F2 keys.
    virtual void takeOwnSelection(int) {}
    virtual void takeOwnF2(int) {}
    // Level::GoOn carries on to the window manager; another level ends the event there.
    virtual int takeOwnAccepted(int) { return Level::GoOn; }
    // After the batch was accepted, before it is checked.
    virtual void batchAccepted() {}
    // A batch was picked from the list.
    virtual void batchPicked() {}

    // ---- what the family does ----
    void showNames();
    const DueMonth* highlightedMonth() const;
    void pickPeriod();
    void pickBatch();
    // The month list opens on this month's row, else on the first.
    void highlightTodaysMonth();
    // Runs the batch's writing with the window busy and the progress bar shown.
    template <class Write>
    auto withProgress(Write write) {
        startProgress();
        auto written = write();
        endProgress();
        return written;
    }

    TextListModel monthRows_;

private:
    bool pickBatchList();
    bool checkBatch();
    void startProgress();
    void endProgress();

    Member member_;
};

}  // namespace qrv
