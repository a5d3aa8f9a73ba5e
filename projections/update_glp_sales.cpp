// A sales item of a projection: its price and cost per unit, the income-statement line items of its
// sales and its cost of goods sold, and the quantity sold in each month (one month window after
// the other, or one quantity for every month). The item may be taken from the inventory's item list
// ("..." or F2 on "Item ID"), with its description, price and cost. Nothing is written before OK.
#include "batches/pick_list.h"
#include "data/glprojection.h"
#include "data/systems.h"
#include "ledger/statement_format.h"
#include "projections/month_values_form.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_ledger_reading.h"
#include "projections/missing_information.h"
#include "projections/projection_line_items.h"
#include "projections/projection_plan.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/inventory.h"
#include "suite/records/limits.h"

namespace qrv {

namespace {

// Shared by the item's window and its month window, so that both open the same help topic.
constexpr std::string_view kSalesHelpTopic = "html/GL_Projections.htm#IOCSalesProjection";

// Fields are tied to the GLPS buffer, but the two line item lists are not: TakeNewSelection copies
// their choice. The six month columns must agree in number and order with the cells of monthRow.
void buildSalesWindow(Window& w) {
    w.prompt("?GLPS:ItemID:Prompt", "Item ID", {8, 8, 80, 10});
    w.entry("?GLPS:ItemID", {90, 8, 70, 10}, GLPS.ItemID, "@s15");
    w.button("?ItemLookup", "...", {162, 8, 12, 10});
    w.prompt("?GLPS:Description:Prompt", "Description", {8, 22, 80, 10});
    w.entry("?GLPS:Description", {90, 22, 140, 10}, GLPS.Description, "@s30");
    w.prompt("?GLPS:AMOUNT:Prompt", "Sales Price Per Unit", {8, 36, 80, 10});
    w.entry("?GLPS:AMOUNT", {90, 36, 70, 10}, GLPS.AMOUNT, "@n-15.2b");
    w.prompt("?GLPS:COST:Prompt", "Cost (COGS) Per Unit", {8, 50, 80, 10});
    w.entry("?GLPS:COST", {90, 50, 70, 10}, GLPS.COST, "@n-15.2b");
    w.prompt("?SalesItem:Prompt", "Financial Statement Line Item", {8, 66, 140, 10});
    w.list("?SalesItemList", {8, 78, 140, 60}).columns({{"", 132}});
    w.prompt("?CostItem:Prompt", "Financial Statement Line Item", {156, 66, 140, 10});
    w.list("?CostItemList", {156, 78, 140, 60}).columns({{"", 132}});
    w.list("?MonthList", {8, 144, 288, 90})
        .columns({{"Month", 40},
                  {"Quantity", 40},
                  {"Price per Unit", 50},
                  {"Total Sales", 50},
                  {"Cost per Unit", 50},
                  {"Total Cost", 50}});
    w.button("?ChangeQuantity", "Change Highlighted Quantity", {8, 238, 110, 14});
    w.button("?ChangeAll", "Change All Quantities", {122, 238, 100, 14});
    addOkCancelHelp(w, {8, 258, 45, 14}, 50, true);
}

// One format for quantities, prices and totals alike, used by both the month list and the month
// window.
std::string money(const Decimal& v) { return clip(formatPicture(Value(v), "@n-15.2")); }

// MonthValuesForm handles the months and asks this class for their texts, checks and look-up. The
// class adds the two line item lists and the inventory look-up. Price and cost apply to the whole
// item, so a change to either alters every month's totals; the quantities alone differ by month.
class SalesItemForm : public MonthValuesForm {
public:
    explicit SalesItemForm(Window& w)
        : MonthValuesForm(
              w, access(GLPS),
              {.form = {.procedureName = "UpdateGLPSales",
                        .helpTopic = kSalesHelpTopic,
                        .captions = {"Adding a Sales Projection", "Changing a Sales Projection", "View Record"}},
               .keyField = "?GLPS:ItemID",
               .changeHighlighted = "?ChangeQuantity",
               .changeAll = {"Change All Quantities", "Change projected sales quantity for ALL months to:", "@n-19.2"},
               .updateBeforeChangeAll = true,
               .frame = {.letterCaseField = "?GLPS:Description",
                         .letterCaseName = "GLPS:Description",
                         .remembered = {"?GLPS:ItemID", "?GLPS:Description"}}}) {}

    // A new row belongs to the projection in the GLL buffer.
    void PrimeFields() override { GLPS.LIMITID = GLL.LimitID; }

    // The lists hold no field, so a highlighted line is turned into its item number here,
    // separately for sales and for cost of goods sold.
    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?SalesItemList"))
            GLPS.SalesGroupID = static_cast<int16_t>(highlightedLineItem(w["?SalesItemList"], rows_));
        if (w.field() == w.id("?CostItemList"))
            GLPS.CostGroupID = static_cast<int16_t>(highlightedLineItem(w["?CostItemList"], rows_));
        return Form::TakeNewSelection();
    }

private:
    uint32_t projection() const override { return GLPS.LIMITID; }

    std::array<Decimal, 36> recordMonths() const override { return monthFigures(GLPS.Quantity); }

    // The steps build on each other: the rows come from the format, primeLineItems searches the
    // format, and the lists are shown last so that they stand on the primed items.
    void opened() override {
        Window& w = window();
        format_ = StatementFormat::read(GLL.TYPEINCOME);
        rows_ = FillLineItemLists(format_);
        // Only a new item gets the default line items; an existing one keeps those it was stored
        // with.
        if (Request == InsertRecord) primeLineItems();
        showLineItems(w["?SalesItemList"], salesItems_, rows_, static_cast<uint16_t>(GLPS.SalesGroupID));
        showLineItems(w["?CostItemList"], costItems_, rows_, static_cast<uint16_t>(GLPS.CostGroupID));
    }

    // The test for view mode is needed here because lookUpItem has none; the "..." button is
    // tested in takeOwnAccepted.
    void lookUp() override {
        if (Request != ViewRecord) lookUpItem();
    }

    int takeOwnAccepted(int field) override {
        Window& w = window();
        // The month rows multiply by price and cost, so the new figure is moved into the buffer
        // and the rows drawn again. This is left out while AcceptAll is on.
        if ((field == w.id("?GLPS:AMOUNT") || field == w.id("?GLPS:COST")) && !AcceptAll) {
            Update();
            showMonths();
        } else if (field == w.id("?ItemLookup") && Request != ViewRecord) {
            lookUpItem();
        }
        return Level::GoOn;
    }

    // Looks for the line items that hold the set-up record's sales and cost of sales accounts. An
    // account that no line item holds gives 0, which passesChecks treats as not chosen.
    void primeLineItems() {
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        // Without a set-up record both line items are left as they are.
        if (setup.file().tryNext() != 0) return;
        GLPS.SalesGroupID = static_cast<int16_t>(lineItemHolding(format_, setup.rec.SalesAccount.str()).value_or(0));
        GLPS.CostGroupID =
            static_cast<int16_t>(lineItemHolding(format_, setup.rec.CostOfSalesAccount.str()).value_or(0));
    }

    // The item chosen from the inventory's list gives the identifier, the description and the cost, and
    // the price when it has one; a typed identifier is kept as typed.
    void lookUpItem() {
        // Saves what has been typed into GLPS before the list is opened, so a cancelled pick does
        // not lose it.
        Update();
        // The INM buffer takes the typed identifier to the list and brings the chosen one back.
        INM.ItemID = GLPS.ItemID;
        if (!pickFrom("BROWSEINMASTER")) return;
        LocalRecord<INMASTERRecord> item;
        item.rec.ItemID = INM.ItemID;
        // An item that cannot be fetched changes nothing; the fields are filled only from a row
        // that was read.
        if (item.file().tryFetch("KEYITEMID") != 0) return;
        GLPS.ItemID = item.rec.ItemID;
        GLPS.Description = cutToChars(item.rec.Description.str(), 30);
        LocalRecord<INPRICERecord> price;
        price.rec.ItemID = item.rec.ItemID;
        // An item without a price row leaves the price already on the form.
        if (price.file().tryFetch("KEYITEMID") == 0) GLPS.AMOUNT = cents(price.rec.Price1);
        // The inventory cost is a floating-point number, so it is made a decimal and brought to
        // cents before it is stored.
        GLPS.COST = cents(Decimal::fromDouble(item.rec.Cost));
        // The month rows depend on the new price and cost, so they are rebuilt before the whole
        // window is shown again.
        showMonths();
        window().displayAll();
    }

    MonthWindowText monthWindowText() const override {
        return {"Projected Sales",
                "Item Description:",
                clip(GLPS.Description.str()),
                "Quantity to be Sold This Month",
                std::string(kSalesHelpTopic),
                [](const Decimal& q) {
                    return std::vector<std::pair<std::string, std::string>>{
                        {"Unit Price:", money(GLPS.AMOUNT)},
                        {"Total Sales:", money(cents(q * Decimal(GLPS.AMOUNT)))},
                        {"Unit Cost:", money(GLPS.COST)},
                        {"Total Cost:", money(cents(q * Decimal(GLPS.COST)))}};
                }};
    }

    // Each product is brought to cents on its own, as in the month window, so both show the same
    // totals for a month.
    std::vector<std::string> monthRow(const MonthValue& m) const override {
        return {m.description,      money(m.value),
                money(GLPS.AMOUNT), money(cents(m.value * Decimal(GLPS.AMOUNT))),
                money(GLPS.COST),   money(cents(m.value * Decimal(GLPS.COST)))};
    }

    bool validItem(int16_t item) const { return carriesAmounts(format_, item); }
    bool refuse(const char* text, const char* focus) { return missingInformation(window(), text, focus); }

    // The item identifier is not required: a sale may be described by hand without an inventory
    // item. Zero price or cost counts as not supplied. Quantities and totals are put into GLPS
    // only when every check has passed.
    bool passesChecks() override {
        Update();
        if (clip(GLPS.Description.str()).empty())
            return refuse("Please supply a Description for this item.", "?GLPS:Description");
        if (Decimal(GLPS.AMOUNT).isZero())
            return refuse("Please supply a Selling Price for this item.", "?GLPS:AMOUNT");
        if (Decimal(GLPS.COST).isZero())
            return refuse("Please supply a Cost of Goods Sold for this item.", "?GLPS:COST");
        if (GLPS.SalesGroupID == 0)
            return refuse("Please indicate which Income Statement Line Item is used for reporting sales of this item.",
                          "?SalesItemList");
        if (GLPS.CostGroupID == 0)
            return refuse(
                "Please indicate which Income Statement Line Item is used for reporting Cost of Goods Sold for this "
                "item.",
                "?CostItemList");
        // Zero was refused above, so this tests a real choice: a line of the format that carries
        // no amounts is turned down.
        if (!validItem(GLPS.SalesGroupID))
            return refuse(
                "Please select a Valid Income Statement Line Item to be used for reporting sales of this item.",
                "?SalesItemList");
        if (!validItem(GLPS.CostGroupID))
            return refuse(
                "Please select a Valid Income Statement Line Item to be used for reporting Cost of Goods Sold for this "
                "item.",
                "?CostItemList");
        // Only the months the projection has are written; a month without a row keeps its quantity.
        const std::array<Decimal, 36> quantities = monthsToStore();
        // The totals come from saleAmount and saleCost, which take a ProjectedSale, so the price
        // and cost are copied in before the loop.
        ProjectedSale sale;
        sale.price = GLPS.AMOUNT;
        sale.cost = GLPS.COST;
        Decimal total, cost;
        // Months count from 1 and array places from 0: month 1 is place 0 and month 36 is place
        // 35. The quantity must be in sale before that month's amounts are asked for.
        for (int m = 1; m <= 36; ++m) {
            GLPS.Quantity[static_cast<size_t>(m - 1)] = quantities[static_cast<size_t>(m - 1)];
            sale.quantity[static_cast<size_t>(m - 1)] = quantities[static_cast<size_t>(m - 1)];
            total += saleAmount(sale, m);
            cost += saleCost(sale, m);
        }
        // Both totals are worked out anew at each OK and replace the old ones, so they follow a
        // changed price even when no quantity changed.
        GLPS.TOTALAMOUNT = total;
        GLPS.TOTALCOST = cost;
        return true;
    }

    // Empty until opened() reads it; the line item lists and validItem both depend on it.
    StatementFormat format_;
    std::vector<ProjectionGroupRow> rows_;
    TextListModel salesItems_, costItems_;
};

}  // namespace

// The window is filled with its controls before the form is built, because the form works with
// them by name.
void UpdateGLPSales() {
    Window w("Sales Projection", {0, 0, 304, 278});
    buildSalesWindow(w);
    SalesItemForm form(w);
    globalResponse() = form.Run();
}

}  // namespace qrv
