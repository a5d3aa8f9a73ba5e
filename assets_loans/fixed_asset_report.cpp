// PRINTGLASSETREPORT: "Fixed Asset Detail", by the report format (EQLIMITS, family "Fixed Assets")
// whose identifier is in REPORTFILTER: one line per selected asset with its purchase, salvage,
// depreciation before the effective month, the month's depreciation and the value after it
// (fixed_asset_figures.h); sold assets are listed (when asked) but never totalled; assets may be
// sorted and subtotalled by class; a grand total closes a report of more than one asset.
#include <algorithm>

#include "assets_loans/asset_procedures.h"
#include "assets_loans/fixed_asset_figures.h"
#include "frame/listing_frame.h"
#include "frame/report_run.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/services/call_globals.h"
#include "suite/services/limit_ranges.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kAssetTitle = "Fixed Asset Detail";
// Compared with the format's REPORT field, ignoring case, when the record set is chosen.
constexpr const char* kFamily = "Fixed Assets";
constexpr int kAssetLine = 160;
// Left edges of the columns, in ascending order. Each also serves as the right edge of the column
// before it: Description runs from 650 to 2050, where Class begins. End is the width of the bands.
enum Column : int {
    Id = 0,
    Description = 650,
    Class = 2050,
    Purchased = 2850,
    Cost = 3400,
    Salvage = 4100,
    Prior = 4800,
    Current = 5550,
    After = 6300,
    Method = 7050,
    Life = 7400,
    End = 8000
};
const ReportFont kAssetFont{.face = "Arial", .size = 7};
const ReportFont kAssetBold{.face = "Arial", .size = 7, .bold = true};

// For the exported text; the printed amounts get their two decimals from the picture in amount().
std::string assetAmountText(const Decimal& d) { return d.rounded(2).toString(); }

// Running sums for one class or for the whole report. The total bands hold references to these
// objects, so they have to live as long as the report's layout.
struct Totals {
    Decimal cost, salvage, prior, current, value;
    // Adds the amounts as they are; rounding waits until a total is turned into text.
    void add(const EQHEADERRecord& a, const AssetFigures& f) {
        cost += a.PURCHASEVALUE;
        salvage += a.SALVAGEVALUE;
        prior += f.prior;
        current += f.current;
        value += f.value;
    }
    // Five cells in the order of the columns from Cost to After. The caller puts the caption in
    // front.
    std::string exportCells() const {
        return assetAmountText(cost) + "\t" + assetAmountText(salvage) + "\t" + assetAmountText(prior) + "\t" +
               assetAmountText(current) + "\t" + assetAmountText(value);
    }
};

// Just the keys needed for sorting; print reads the full record again by its id.
struct SelectedAsset {
    std::string id, classCode, description;
    Date purchased;
};

// Starts at the asset's first line by key and stops at the first line of another asset. The lines
// keep the key's order, and assetFigures depends on their being in month order.
std::vector<GLDEPRRecord> depreciationLinesOf(const std::string& assetId) {
    std::vector<GLDEPRRecord> lines;
    LocalRecord<GLDEPRRecord> line;
    line.rec.EquipmentID = assetId;
    line.file().setAt("KEYEQUIPMENTID");
    while (line.file().tryNext() == 0 && clip(line.rec.EquipmentID.str()) == assetId) lines.push_back(line.rec);
    return lines;
}

// The bands made in layout hold functions that read the members when a band is printed. So print
// has to set asset_, figures_, label_ and class_ before it prints the band that shows them.
class FixedAssetReport : public LimitSetReport {
public:
    void layout(Report& r) override {
        // Each heading is given with its left and right edge, from which the loop works out its
        // width.
        const std::pair<const char*, std::pair<int, int>> lower[] = {{"Asset ID", {Id, Description}},
                                                                     {"Description", {Description, Class}},
                                                                     {"Class Code", {Class, Purchased}},
                                                                     {"Date", {Purchased, Cost}},
                                                                     {"Value", {Cost, Salvage}},
                                                                     {"Value", {Salvage, Prior}},
                                                                     {"Depreciation", {Prior, Current}},
                                                                     {"Depreciation", {Current, After}},
                                                                     {"Value", {After, Method}},
                                                                     {"Method", {Method, Life}},
                                                                     {"Period", {Life, End}}};
        // Runs on through both loops, so the names stay distinct: the lower row takes 1 to 11, the
        // upper row 12 to 17.
        int k = 0;
        for (const auto& [text, at] : lower)
            addListingHeading(r, "?Heading" + std::to_string(++k), text, at.first, at.second - at.first,
                              at.first >= Cost && at.first < Method ? TextAlign::Right : TextAlign::Left);
        growListingHeader(r, kAssetLine);
        // Read together with the row below: "Purchase" over "Date", "Purchase" over "Value",
        // "Prior" over "Depreciation". Asset ID, Description, Class Code, Method and Period have
        // no upper part.
        const std::pair<const char*, std::pair<int, int>> upper[] = {
            {"Purchase", {Purchased, Cost}}, {"Purchase", {Cost, Salvage}},       {"Salvage", {Salvage, Prior}},
            {"Prior", {Prior, Current}},     {"Current Month", {Current, After}}, {"Current", {After, Method}}};
        for (const auto& [text, at] : upper)
            r.band("Header").add({.name = "?Upper" + std::to_string(++k),
                                  .at = {at.first, kListingHeadingsY, at.second - at.first, 200},
                                  .text = text,
                                  .font = kAssetBold,
                                  .align = at.first >= Cost ? TextAlign::Right : TextAlign::Left});

        ReportBand& detail = r.addBand(BandKind::Detail, "DETAILBAND", {0, 0, End, kAssetLine});
        detail.add(text("?EQH:EQUIPMENTID", Id, Description, [this] { return Value(clip(asset_.EQUIPMENTID.str())); }));
        detail.add(
            text("?EQH:DESCRIPTION", Description, Class, [this] { return Value(clip(asset_.DESCRIPTION.str())); }));
        detail.add(text("?EQH:CLASSCODE", Class, Purchased, [this] { return Value(clip(asset_.CLASSCODE.str())); }));
        // The date goes in as its day number, which the picture turns into a date.
        detail.add({.name = "?EQH:PURCHASEDATE",
                    .at = {Purchased, 0, Cost - Purchased, kAssetLine},
                    .picture = "@d1b",
                    .use = [this] { return Value(static_cast<long long>(asset_.PURCHASEDATE.day)); },
                    .font = kAssetFont});
        detail.add(amount("?EQH:PURCHASEVALUE", Cost, [this] { return Value(asset_.PURCHASEVALUE.value()); }));
        detail.add(amount("?EQH:SALVAGEVALUE", Salvage, [this] { return Value(asset_.SALVAGEVALUE.value()); }));
        detail.add(amount("?LOC:PRIORDEPR", Prior, [this] { return Value(figures_.prior); }));
        detail.add(amount("?LOC:CURRENTDEPR", Current, [this] { return Value(figures_.current); }));
        detail.add(amount("?LOC:CURRENTVALUE", After, [this] { return Value(figures_.value); }));
        detail.add(text("?LOC:DEPRECIATIONMETHOD", Method, Life, [this] { return Value(label_); }));
        // The field holds months despite its name: depreciationSchedule takes the same value as
        // the life in months.
        detail.add(text("?EQH:DEPRECIATIONYEARS", Life, End,
                        [this] { return Value(std::to_string(asset_.DEPRECIATIONYEARS) + " Months"); }));

        // A second line for a sold asset, printed right after its DETAILBAND. It borrows the
        // column edges: the prompt stands under Description, the sale date under Class and the
        // sale value under Cost.
        ReportBand& sold = r.addBand(BandKind::Detail, "DETAILSOLD", {0, 0, End, kAssetLine});
        sold.add({.name = "?SoldPrompt",
                  .at = {Description, 0, Class - Description, kAssetLine},
                  .text = "Asset was sold:",
                  .font = kAssetFont});
        sold.add({.name = "?EQH:SALEDATE",
                  .at = {Class, 0, Purchased - Class, kAssetLine},
                  .picture = "@d1b",
                  .use = [this] { return Value(static_cast<long long>(asset_.SALEDATE.day)); },
                  .font = kAssetFont});
        sold.add(amount("?EQH:SALEVALUE", Cost, [this] { return Value(asset_.SALEVALUE.value()); }));

        // The band is 40 higher than a line and its text starts at 20, which leaves a margin above
        // and below.
        ReportBand& header = r.addBand(BandKind::Detail, "CLASSHEADER", {0, 0, End, kAssetLine + 40});
        header.add({.name = "?ClassPrompt", .at = {Id, 20, 500, kAssetLine}, .text = "Class:", .font = kAssetBold});
        header.add({.name = "?CURRENTCLASS",
                    .at = {Description, 20, 3000, kAssetLine},
                    .use = [this] { return Value(class_); },
                    .font = kAssetBold});

        // The caption is made when the band prints, so class_ must still name the class being
        // closed at that moment.
        totalBand(
            r, "CLASSSUBTOTAL", [this] { return Value(class_ + " Total:"); }, classTotals_);
        totalBand(
            r, "GRANDTOTAL", [] { return Value(std::string("Grand Total:")); }, grandTotals_);
    }

    // Reads the format, writes the headings and footer, then takes the selected assets in sorted
    // order, accumulating totals as it goes. Each printBarred call names a band from layout and
    // carries the same line as tab-separated text for the export.
    void print(ReportRun& run) override {
        // Without a readable format nothing is printed, not even the headings.
        if (!readFormat()) return;
        // Three empty cells put the first "Purchase" over the fourth column, the date.
        run.setTitle(kAssetTitle, "\t\t\tPurchase\tPurchase\tSalvage\tPrior\tCurrent Month\tCurrent");
        run.exportRow(
            "Asset ID\tDescription\tClass Code\tDate\tValue\tValue\tDepreciation\tDepreciation\tValue\tMethod\tPeriod");
        run.setLimitLines(footerLines());
        const std::vector<SelectedAsset> assets = selectedAssets();
        // Both flags are needed. INCLUDEINACTIVE alone sorts by class without subtotals, and
        // SKIPEQUIPMENT alone changes nothing, since subtotals need the assets of a class to stand
        // together.
        const bool byClass = format_.INCLUDEINACTIVE == 1 && format_.SKIPEQUIPMENT == 1;
        // Tells "no class yet" from a blank class code: class_ starts empty, so comparing codes
        // alone would leave a first, blank class without its header.
        bool classOpen = false;
        for (size_t i = 0; i < assets.size(); ++i) {
            run.showProgress(i, assets.size());
            LocalRecord<EQHEADERRecord> a;
            a.rec.EQUIPMENTID = assets[i].id;
            // An asset that can no longer be read since the selection is passed over.
            if (a.file().tryFetch("KEYEQUIPMENTID") != 0) continue;
            asset_ = a.rec;
            // For classes A, A, B this prints header A, two assets, subtotal A, header B and one
            // asset; the subtotal of B follows after the loop.
            if (byClass && (!classOpen || clip(asset_.CLASSCODE.str()) != class_)) {
                // Must come before class_ changes, because both the band's caption and the
                // exported text use the old name.
                if (classOpen) printSubtotal(run);
                classOpen = true;
                class_ = clip(asset_.CLASSCODE.str());
                run.printBarred("CLASSHEADER", "Class: " + class_);
            }
            label_ = methodLabel(asset_.DepreciationMethod);
            // Worked out before DETAILBAND is printed, which shows these figures, and before they
            // are added to the totals.
            figures_ = assetFigures(asset_.DepreciationMethod, asset_.PURCHASEVALUE, depreciationLinesOf(assets[i].id),
                                    effectiveMonth_);
            run.printBarred("DETAILBAND", detailExportRow());
            const bool sold = asset_.SALEDATE.day != 0;
            // Sold assets are left out of both totals, so the listed lines can add up to more than
            // the total shows.
            if (!sold) {
                if (byClass) classTotals_.add(asset_, figures_);
                grandTotals_.add(asset_, figures_);
            } else {
                // Two empty cells put the prompt under Class Code in the export, the sale date
                // under Date and the sale value under the first Value, one column further right
                // than the prompt and date stand on paper.
                run.printBarred("DETAILSOLD", "\t\tAsset was sold:\t" +
                                                  clip(leftJustify(formatPicture(asset_.SALEDATE, "@d1b"))) + "\t" +
                                                  assetAmountText(asset_.SALEVALUE));
            }
        }
        // Closes the last class, which no change of code has closed. With no asset printed there
        // is no class to close.
        if (classOpen) printSubtotal(run);
        // Counts the selected assets, sold ones included: one unsold and one sold asset still give
        // a grand total, of the unsold one alone.
        if (assets.size() > 1) run.printBarred("GRANDTOTAL", "\tGrand Total:\t" + grandTotals_.exportCells());
    }

private:
    // Ends 20 short of the next column's edge, so that adjoining texts do not touch.
    static ReportControl text(std::string name, int from, int to, std::function<Value()> use) {
        return {.name = std::move(name),
                .at = {from, 0, to - from - 20, kAssetLine},
                .use = std::move(use),
                .font = kAssetFont};
    }
    // The width is a fixed 700 from the column's left edge. The total bands pass a y to set the
    // amounts below their rule.
    static ReportControl amount(std::string name, int x, std::function<Value()> use, int y = 0) {
        return {.name = std::move(name),
                .at = {x, y, 700, kAssetLine},
                .picture = "@n-15.2b",
                .use = std::move(use),
                .font = kAssetFont,
                .align = TextAlign::Right};
    }

    // Keeps a reference to t, not a copy, so the band shows whatever the totals hold when it is
    // printed. The names of its controls are built from the band's name and so differ between the
    // two total bands.
    void totalBand(Report& r, const char* name, std::function<Value()> caption, Totals& t) {
        ReportBand& band = r.addBand(BandKind::Detail, name, {0, 0, End, kAssetLine + 60});
        // The rule starts 100 inside the Cost column, at 3500, and is 3550 long, ending at
        // Method's edge, 7050.
        band.add({.name = std::string("?") + name + "Rule",
                  .kind = ReportControlKind::Line,
                  .at = {Cost + 100, 20, Method - Cost - 100, 0}});
        band.add({.name = std::string("?") + name + "Caption",
                  .at = {Description, 40, Cost - Description, kAssetLine},
                  .use = std::move(caption),
                  .font = kAssetBold});
        // Pairs each column with the member it shows, so that a single loop can build all five
        // amounts.
        const std::pair<int, Decimal Totals::*> columns[] = {{Cost, &Totals::cost},
                                                             {Salvage, &Totals::salvage},
                                                             {Prior, &Totals::prior},
                                                             {Current, &Totals::current},
                                                             {After, &Totals::value}};
        // The column's position makes the name distinct, as in "?CLASSSUBTOTAL3400" for the cost.
        for (const auto& [x, field] : columns)
            band.add(amount(
                std::string("?") + name + std::to_string(x), x, [&t, f = field] { return Value(t.*f); }, 40));
    }

    void printSubtotal(ReportRun& run) {
        run.printBarred("CLASSSUBTOTAL", "\t" + class_ + " Total:\t" + classTotals_.exportCells());
        // Cleared after printing so that the next class starts from zero. Assigning to the same
        // object keeps the band's reference to it valid.
        classTotals_ = Totals{};
    }

    // Its eleven cells follow the order of the heading row exported in print; a column added here
    // needs its heading there too.
    std::string detailExportRow() const {
        return clip(asset_.EQUIPMENTID.str()) + "\t" + clip(asset_.DESCRIPTION.str()) + "\t" +
               clip(asset_.CLASSCODE.str()) + "\t" + clip(leftJustify(formatPicture(asset_.PURCHASEDATE, "@d1b"))) +
               "\t" + assetAmountText(asset_.PURCHASEVALUE) + "\t" + assetAmountText(asset_.SALVAGEVALUE) + "\t" +
               assetAmountText(figures_.prior) + "\t" + assetAmountText(figures_.current) + "\t" +
               assetAmountText(figures_.value) + "\t" + label_ + "\t" + std::to_string(asset_.DEPRECIATIONYEARS) +
               " Months";
    }

    bool readFormat() {
        LocalRecord<EQLIMITSRecord> f;
        const std::optional<uint32_t> id = limitIdFromText(REPORTFILTER.get().str());
        // A REPORTFILTER that yields no identifier ends the report, as does an identifier that is
        // not on file.
        if (!id) return false;
        f.rec.LimitID = *id;
        if (f.file().tryFetch("KEYLIMITID") != 0) return false;
        // Copied to the member because the local record ends with this method, while the
        // selection, the footer and the grouping still need the format.
        format_ = f.rec;
        // A chosen date of 17 October gives 1 October. Without the date option, or with an empty
        // date, the current month is used.
        effectiveMonth_ =
            firstDayOfMonth(format_.SELECTEDDATES == 1 && format_.DATEFROM.day != 0 ? format_.DATEFROM : today());
        return true;
    }

    // Puts the options into words for the footer. The texts repeat the conditions used in
    // selectedAssets and print, so a change to an option's meaning has to be made in both places.
    std::vector<std::string> footerLines() const {
        std::vector<std::string> lines = {"General Ledger > Reports > Fixed Asset Report",
                                          "Report Title: " + clip(format_.ReportTitle.str())};
        const std::string fromId = clip(format_.EquipmentFrom.str()), toId = clip(format_.EquipmentTo.str());
        // A range with equal ends is named as a single asset; the class range below works the same
        // way.
        if (format_.SELECTEDEQUIPMENT == 1)
            lines.push_back(fromId == toId ? "Asset ID " + fromId : "Asset IDs from " + fromId + " to " + toId);
        const std::string fromClass = clip(format_.ClassFrom.str()), toClass = clip(format_.ClassTo.str());
        if (format_.SELECTEDCLASS == 1)
            lines.push_back(fromClass == toClass ? "Class Code " + fromClass
                                                 : "Class Codes from " + fromClass + " to " + toClass);
        if (format_.INCLUDEINACTIVE == 1)
            lines.push_back(format_.SKIPEQUIPMENT == 1 ? "Subtotalled by Class Code" : "Primary Sort by Class Code");
        const std::string order = clip(format_.REPORTFORMAT.str());
        // Codes other than "N" and "D" mean order by asset ID, the same fallback as in the sort.
        lines.push_back(order == "N"   ? "Sorted by Asset Name"
                        : order == "D" ? "Sorted by Purchase Date"
                                       : "Sorted by Asset ID");
        lines.push_back("Effective Month: " + clip(leftJustify(formatPicture(effectiveMonth_, "@d014"))));
        lines.push_back(format_.SELECTEDFP == 1 ? "Includes Sold Assets" : "Excludes Sold Assets");
        return lines;
    }

    std::vector<SelectedAsset> selectedAssets() const {
        std::vector<SelectedAsset> assets;
        const bool byId = format_.SELECTEDEQUIPMENT == 1, byClass = format_.SELECTEDCLASS == 1;
        const std::string fromId = clip(format_.EquipmentFrom.str()), toId = clip(format_.EquipmentTo.str());
        const std::string fromClass = clip(format_.ClassFrom.str()), toClass = clip(format_.ClassTo.str());
        LocalRecord<EQHEADERRecord> a;
        // With an ID range the reading starts at its lower end; otherwise it runs through the
        // whole file in the same key order.
        if (byId) {
            a.rec.EQUIPMENTID = fromId;
            a.file().setAt("KEYEQUIPMENTID");
        } else {
            a.file().set("KEYEQUIPMENTID");
        }
        while (a.file().tryNext() == 0) {
            const EQHEADERRecord& r = a.rec;
            const std::string id = clip(r.EQUIPMENTID.str()), code = clip(r.CLASSCODE.str());
            // The records come in ID order, so the first one past the upper end finishes the
            // reading. An empty upper end leaves the range open.
            if (byId && !toId.empty() && id > toId) break;
            // The file is not in class order, so a class outside the range skips one record and
            // cannot end the loop.
            if (byClass && (code < fromClass || (!toClass.empty() && code > toClass))) continue;
            // An asset is passed over when purchase value, salvage value and life are all zero;
            // one of them is enough to keep it.
            if (r.PURCHASEVALUE == 0 && r.SALVAGEVALUE == 0 && r.DEPRECIATIONYEARS == 0) continue;
            if (r.SALEDATE.day != 0 && format_.SELECTEDFP == 0) continue;
            assets.push_back({id, code, clip(r.DESCRIPTION.str()), r.PURCHASEDATE});
        }
        const std::string order = clip(format_.REPORTFORMAT.str());
        const bool classFirst = format_.INCLUDEINACTIVE == 1;
        // The sort is stable and the assets were read in ID order, so those with equal names or
        // dates stay in that order. Class comes first when asked for, which keeps a class together
        // for its subtotal.
        std::stable_sort(assets.begin(), assets.end(), [&](const SelectedAsset& x, const SelectedAsset& y) {
            if (classFirst && x.classCode != y.classCode) return x.classCode < y.classCode;
            if (order == "N") return x.description < y.description;
            if (order == "D") return x.purchased.day < y.purchased.day;
            return x.id < y.id;
        });
        return assets;
    }

    // The format and month are set once per run, while asset_, figures_ and label_ are replaced
    // for each asset; class_ changes when a new class opens.
    EQLIMITSRecord format_;
    Date effectiveMonth_;
    EQHEADERRecord asset_;
    AssetFigures figures_;
    std::string label_, class_;
    Totals classTotals_, grandTotals_;
};

// Counts the whole asset file, not the selection, for the run's primaryRecords.
long long assetsOnFile() {
    LocalRecord<EQHEADERRecord> a;
    return a.file().records();
}

}  // namespace

// Describes the run and hands it over together with the report, which supplies the layout and the
// printing. Both are locals, alive until run() returns.
void PrintGLAssetReport() {
    FixedAssetReport report;
    ReportRunSpec spec;
    spec.procedureName = "PrintGLAssetReport";
    spec.pdfName = kAssetTitle;
    spec.primaryRecords = assetsOnFile;
    spec.departmentLine = false;
    // The footer's lines come from footerLines, which print passes to the run itself.
    spec.limitFooter = false;
    spec.previewTextName = "~QRVEQ.TXT";
    spec.icons = kListingRunIcons;
    spec.pdfOfUnprintedAsks = true;
    spec.barsGoOnFromLastReport = true;
    // A record set qualifies when its identifier is the one given and it belongs to this report's
    // family. Without a given identifier none does.
    spec.setSource = [] {
        return recordSetSource<EQLIMITSRecord>(
            "EQLimits",
            [](const EQLIMITSRecord& f, const std::optional<uint32_t>& given) {
                return given && f.LimitID == *given && sameTextNoCase(clip(f.REPORT.str()), kFamily);
            },
            [](const EQLIMITSRecord& f) {
                // Orientation "L" sets the first option; any other code leaves it off.
                return ReportSetOptions{clip(f.ORIENTATION.str()) == "L", f.COLORBARS != 0, f.BarColor};
            });
    };
    ReportRun(spec, report).run();
}

QRV_REGISTER_PROCEDURE("PRINTGLASSETREPORT", &PrintGLAssetReport);

}  // namespace qrv
