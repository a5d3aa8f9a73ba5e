// "Setup for Liquidity Ratio Calculation" (SETUPOVERVIEW): the installation's stand-in for the
// suite's set-up of the liquidity ratios, holding what the pro-forma balance sheets need of it:
// the line item that gives the current assets and the one that gives the current liabilities
// (SYS:CurrentAssetsItem, SYS:CurrentLiabilitiesItem). Each is picked from the balance-sheet line
// items of the projection's statement format (the GLL buffer's, else the first) that carry amounts
// or add them up; "(None)" leaves the ratios and the working capital out.
#include <string>
#include <vector>

#include "data/systems.h"
#include "ledger/statement_format.h"
#include "projections/projection_procedures.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/result.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kCaption = "Setup for Liquidity Ratio Calculation";

struct LineItemChoices {
    std::vector<std::string> texts{"(None)"};
    std::vector<std::string> values{"0"};
};

// The balance sheet's single-account, master and total items, in the format's order.
LineItemChoices balanceSheetItems(int format) {
    LineItemChoices c;
    const StatementFormat lineItems = StatementFormat::read(format);
    for (const StatementLineItem& item : lineItems.items()) {
        if (item.statementStart) break;
        if (!item.accountLine() && item.kind != LineItemKind::Total) continue;
        c.texts.push_back(item.description.empty() ? item.accountNumber : item.description);
        c.values.push_back(std::to_string(item.id));
    }
    return c;
}

void buildWindow(Window& w, SYSTEMSRecord& setup, const LineItemChoices& items) {
    w.string("?Intro", "Choose the balance sheet line items that hold the current assets and liabilities.", {});
    w.prompt("?CurrentAssetsItem:Prompt", "Current Assets", {});
    w.dropList("?CurrentAssetsItem", {}, setup.CurrentAssetsItem).items(items.texts, items.values);
    w.prompt("?CurrentLiabilitiesItem:Prompt", "Current Liabilities", {});
    w.dropList("?CurrentLiabilitiesItem", {}, setup.CurrentLiabilitiesItem).items(items.texts, items.values);
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
}

class RatioSetupWindow : public WindowManager {
public:
    RatioSetupWindow(Window& w, LocalRecord<SYSTEMSRecord>& setup) : WindowManager(w), setup_(setup) {}

    int Init() override {
        ProcedureName = "SetupOverview";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        if (window().field() == window().id("?OK")) {
            Update();
            if (Result saved = setup_.file().updated("Saving Systems"); saved.failed()) {
                saved.report(kCaption);
                return Level::DealtWith;
            }
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    LocalRecord<SYSTEMSRecord>& setup_;
};

}  // namespace

void SetupOverview() {
    LocalRecord<SYSTEMSRecord> setup;
    setup.file().setRecordOrder();
    if (setup.file().tryNext() != 0) {
        message("The company has no set-up record to keep the line items in.", kCaption, Icon::Exclamation);
        globalResponse() = RequestCancelled;
        return;
    }
    const LineItemChoices items = balanceSheetItems(GLL.TYPEINCOME != 0 ? GLL.TYPEINCOME : 1);
    Window w(kCaption, {0, 0, 260, 90});
    buildWindow(w, setup.rec, items);
    RatioSetupWindow manager(w, setup);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("SETUPOVERVIEW", &SetupOverview);

}  // namespace qrv
