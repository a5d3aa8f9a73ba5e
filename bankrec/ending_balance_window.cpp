/*
 * Asks the user for a statement's ending balance in a small window and returns the amount entered,
 * or nothing when the window is not confirmed with OK.
 */
#include "bankrec/ending_balance_window.h"

#include "bankrec/reconciliation_figure_picture.h"
#include "runtime/values/picture.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

std::optional<Decimal> askStatementEndingBalance(Date end) {
    Dec<15, 2> balance;
    Window w("Statement Ending Balance", {0, 0, 0, 0});
    w.string("?Intro", "The statement file gives no ending balance (LEDGERBAL).", {});
    w.prompt("?EndingBalance:Prompt", "Ending balance on " + formatPicture(end, "@d02") + ":", {});
    w.entry("?EndingBalance", {}, balance, kReconciliationFigurePicture);
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    WindowManager manager(w);
    manager.AddItem(w.id("?OK"), RequestCompleted);
    manager.AddItem(w.id("?Cancel"), RequestCancelled);
    // The empty result keeps a cancelled window apart from an ending balance of zero, which is a
    // valid answer.
    if (manager.Run() != RequestCompleted) return std::nullopt;
    return balance.value();
}

}  // namespace qrv
