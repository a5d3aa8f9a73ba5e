/*
 * Runs a designer report: it takes the action and file name from the shared settings, then prints
 * a report definition or opens the designer on it. Both ways meet in printLoaded(), which checks
 * the definition's names against the dictionary and gives a DesignerPrint to a ReportRun.
 * DesignerPrint needs layout() before print(), because layout() registers the bands, collects the
 * group names and creates the running totals that print() works with. Row values reach the page
 * through the bindings, which read the live record buffers, so restoring an earlier row into those
 * buffers changes what a band shows.
 */
#include "frame/designer/designer_report.h"

#include <map>
#include <optional>

#include "frame/designer/designer_dictionary.h"
#include "frame/designer/designer_filter.h"
#include "frame/designer/designer_settings.h"
#include "frame/designer/report_definition_file.h"
#include "frame/designer/report_designer_window.h"
#include "frame/report_display_strings.h"
#include "frame/report_run.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/clock.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "suite/services/report_designer_file_dialog.h"

namespace qrv {

namespace {

const ReportFont kFont{.face = "Arial", .size = 8};
constexpr int kLeastPrintWidth = 1000;  // what margins leave of the page at the least
constexpr size_t kReportNameChars = 64;  // a report's name as the engine keeps it
constexpr const char* kEngineProgressCaption = "Progress...";  // the engine's own progress window

// Whether `a` comes before `b`: texts by their characters, anything else by its number.
bool valueBefore(const Value& a, const Value& b) {
    // One text is enough to compare both as texts, so the text "10" comes before "9", while the
    // numbers 9 and 10 compare by size.
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return valueToString(a) < valueToString(b);
    return valueToDecimal(a) < valueToDecimal(b);
}

// A total's running figures over the rows it has counted.
struct Total {
    Decimal sum;
    long long count = 0;
    std::optional<Value> least, most;

    void add(const Value& v, TotalKind kind) {
        ++count;
        // Only sums and averages turn the value into a number, so a field of text can still be
        // counted or give its least and greatest value.
        if (kind == TotalKind::Sum || kind == TotalKind::Average) sum += valueToDecimal(v);
        if (!least || valueBefore(v, *least)) least = v;
        if (!most || valueBefore(*most, v)) most = v;
    }
    Value value(TotalKind kind) const {
        switch (kind) {
            case TotalKind::Sum: return Value(sum);
            case TotalKind::Count: return Value(count);
            // With no rows counted the average is zero, which avoids a division by zero; the least
            // and greatest values fall back to zero as well.
            case TotalKind::Average: return count ? Value(sum / Decimal(count)) : Value(Decimal());
            case TotalKind::Minimum: return least ? *least : Value(Decimal());
            case TotalKind::Maximum: return most ? *most : Value(Decimal());
        }
        return Value(sum);
    }
};

Value runDate() { return Value(static_cast<long long>(today())); }

TextAlign alignOf(DesignAlign a) {
    return a == DesignAlign::Right ? TextAlign::Right : a == DesignAlign::Center ? TextAlign::Center : TextAlign::Left;
}

// The definition's names the dictionary does not offer; empty when every one is offered.
std::string unknownName(const ReportDefinition& d, const DesignerDictionary& dictionary) {
    for (const DesignBand& b : d.bands) {
        if (groupBand(b.kind) && !dictionary.field(b.on)) return b.on;
        for (const DesignItem& it : b.items)
            if ((it.kind == DesignItemKind::Field || it.kind == DesignItemKind::Total) && !dictionary.field(it.name))
                return it.name;
    }
    return {};
}

// The printing of one definition on the one report run.
class DesignerPrint : public LimitSetReport {
public:
    DesignerPrint(const ReportDefinition& d, const DesignerMember& member, bool toPreview)
        : d_(d), member_(member), toPreview_(toPreview), data_(member.data()) {
        // The binding is done in the body because names_ is declared after data_ and does not
        // exist yet while data_ is being initialised.
        data_->bind(names_);
    }

    void layout(Report& r) override {
        if (!r.setPaper(d_.paper)) r.setPaper(1);
        r.landscape = d_.landscape;
        const PageMargins m = d_.margins;
        // The left margin gives way so that at least 1000 units of width remain. On a page 8000
        // wide, a left margin of 7500 is cut to 7000, and the width is then held at 1000 whatever
        // the right margin asks.
        const int left = std::min(m.left, std::max(0, r.pageWidth() - kLeastPrintWidth));
        const int width = std::max(kLeastPrintWidth, r.pageWidth() - left - m.right);
        int top = m.top, bottom = r.pageHeight() - m.bottom;
        for (size_t i = 0; i < d_.bands.size(); ++i) {
            const DesignBand& b = d_.bands[i];
            // Group headers, group footers and the report footer keep this kind too. They have no
            // fixed place on the page, so their rectangle starts at 0, 0 and print() decides when
            // each one appears.
            BandKind kind = BandKind::Detail;
            ReportRect at{0, 0, width, b.height};
            if (b.kind == DesignBandKind::PageHeader) {
                kind = BandKind::PageHeader;
                at = {left, top, width, b.height};
                top += b.height;
            } else if (b.kind == DesignBandKind::PageFooter) {
                kind = BandKind::PageFooter;
                // Page footers stack upwards from the bottom margin, so the first one in the
                // definition ends up lowest; page headers stack downwards from the top margin.
                bottom -= b.height;
                at = {left, bottom, width, b.height};
            }
            ReportBand& band = r.addBand(kind, bandName(i), at);
            for (const DesignItem& it : b.items) band.add(control(it));
        }
        // Leaves 50 units free below the page headers and above the page footers: with top 900 and
        // bottom 10000 the area starts at 950 and is 9000 high, ending at 9950. The height never
        // falls under 500, even when the headers and footers leave less.
        r.area = {left, top + 50, width, std::max(500, bottom - top - 100)};
        // Groups nest in the order their names first appear among the bands. A header and a footer
        // on the same name make one group, so each name is taken once.
        for (const DesignBand& b : d_.bands)
            if (groupBand(b.kind) && std::find(groups_.begin(), groups_.end(), b.on) == groups_.end())
                groups_.push_back(b.on);
    }

    // Reads the view once from start to end. Each row may first close the groups that ended before
    // it, then opens the new ones, prints the detail bands and is added to the totals; the groups
    // still open are closed after the last row.
    void print(ReportRun& run) override {
        run.setTitle(d_.name, headings());
        View& v = data_->view();
        const DesignerFilter filter = designerFilter(d_.filter, names_);
        // The fault is told but the run goes on with the filter that selects nothing, so the user
        // then gets the "No records found!" message. Taking substr(1) is in range, since only a
        // text starting with "=" can carry an error.
        if (filter.error)
            message(*filter.error + ":|" + (member_.filterFaultNamesExpression ? d_.filter.substr(1) : std::string()),
                    {}, member_.messageIcon);
        if (!openView(v, filter.filter)) return;
        // The progress total is held at 1 or more, also when the member gives no way to count its
        // records.
        const long long total = std::max<long long>(1, member_.countingRecords ? member_.countingRecords() : 1);
        long long read = 0;
        std::vector<Value> last;
        while (v.next() == 0) {
            data_->keepValues();
            // The first group whose value differs decides how much restarts, because a change in
            // an outer group ends the inner ones too. With groups A and B going from (1, 5) to (2,
            // 5), changed is 0: the footers print B then A, the headers A then B. On the first row
            // changed stays 0, so every header prints and no footer does.
            const std::vector<Value> now = groupValues();
            size_t changed = 0;
            if (read > 0) {
                while (changed < now.size() && now[changed] == last[changed]) ++changed;
                if (changed < now.size()) {
                    // The new row is already in the buffers, but a footer belongs to the group
                    // that ended, so it must print with the values of the row before. The current
                    // row has to be back before the headers and detail bands print.
                    data_->restorePrevious();
                    for (size_t g = now.size(); g-- > changed;) printGroup(run, DesignBandKind::GroupFooter, g);
                    data_->restoreCurrent();
                }
            }
            for (size_t g = changed; g < now.size(); ++g) {
                resetTotals(g);
                printGroup(run, DesignBandKind::GroupHeader, g);
            }
            for (size_t i = 0; i < d_.bands.size(); ++i)
                if (d_.bands[i].kind == DesignBandKind::Detail) printBand(run, i);
            // The row is counted only after the ended groups have printed their footers and the
            // new groups have been reset; counted earlier, it would fall into the old group's
            // totals or be wiped by the reset.
            addTotals();
            last = now;
            run.showProgress(static_cast<size_t>(++read), static_cast<size_t>(total));
        }
        v.close();
        if (read == 0) {
            // The report's name as it is kept (64 characters), then nothing to preview.
            message(padTo(d_.name, kReportNameChars) + "\r\n\r\n" + designerText("NoRecordsFound", "Message"),
                    designerText("NoRecordsFound", "Caption"), member_.messageIcon);
            if (toPreview_) nothingToPreview(run);  // printing directly, the run says there is nothing to print
            return;
        }
        // The last footers show the last row read, so its kept copy goes back into the buffers,
        // whatever the final read and the close left there.
        data_->restoreCurrent();
        for (size_t g = groups_.size(); g-- > 0;) printGroup(run, DesignBandKind::GroupFooter, g);
        for (size_t i = 0; i < d_.bands.size(); ++i)
            if (d_.bands[i].kind == DesignBandKind::ReportFooter) printBand(run, i);
        // Rows were read, yet the definition may hold no band that prints for them, as when it has
        // only page headers and footers.
        if (!printedAny_ && toPreview_) nothingToPreview(run);  // no band made a page
    }

private:
    // The name comes from the band's place in the definition, so bands of one kind stay distinct.
    // layout() registers a band under this name and printBand() asks for it by the same one.
    static std::string bandName(size_t i) { return "Band" + std::to_string(i + 1); }

    void nothingToPreview(ReportRun& run) const {
        const ReportTexts texts = reportTexts();
        message(texts.NothingToPrvwText, texts.NothingToPrvwTitle, member_.nothingToPreviewIcon, Button::Ok);
        run.nothingToPrintSaid();
    }

    // A name without a binding gives an empty text instead of a fault.
    Value valueOf(const std::string& name) const {
        const std::optional<Bindings::Entry> e = names_.find(name);
        return e ? e->get() : Value(std::string());
    }

    // The control gets its value through a function rather than a fixed value, since it is built
    // once in layout() and shows different rows later. Those functions hold `this`, so this object
    // must outlive the use of the report's controls.
    ReportControl control(const DesignItem& it) {
        ReportControl c{.name = "?" + (it.name.empty() ? std::string("Item") : it.name),
                        .at = {it.x, it.y, it.width, it.height},
                        .picture = it.picture,
                        .font = kFont,
                        .align = alignOf(it.align)};
        c.font.bold = it.bold;
        switch (it.kind) {
            case DesignItemKind::Field: c.use = [this, name = it.name] { return valueOf(name); }; break;
            case DesignItemKind::Text: c.text = it.text; break;
            // Looking the item up creates its running total, and addTotals() walks just the
            // entries made this way. The captured address stays good because std::map does not
            // move its elements and resetTotals() overwrites the figures in place.
            case DesignItemKind::Total: c.use = [t = &totals_[&it], kind = it.total] { return t->value(kind); }; break;
            case DesignItemKind::Date:
                c.use = runDate;
                if (c.picture.empty()) c.picture = "@d2";
                break;
            case DesignItemKind::PageNumber:
                c.special = ControlSpecial::PageNumber;
                if (c.picture.empty()) c.picture = "@n5";
                break;
            case DesignItemKind::Line:
                c.kind = ReportControlKind::Line;
                c.at.h = 0;
                break;
        }
        return c;
    }

    // Collects the captions of the fields in the detail bands, separated by tabs. A field the
    // dictionary does not know is headed by its bound name.
    std::string headings() const {
        std::string row;
        for (const DesignBand& b : d_.bands)
            if (b.kind == DesignBandKind::Detail)
                for (const DesignItem& it : b.items)
                    if (it.kind == DesignItemKind::Field) {
                        const DesignerDictionary* dictionary = dictionary_();
                        const DictionaryField* f = dictionary ? dictionary->field(it.name) : nullptr;
                        row += (row.empty() ? "" : "\t") + (f ? f->caption : it.name);
                    }
        return row;
    }

    const DesignerDictionary* dictionary_() const {
        // Parsed on first use and then kept, so that headings() does not parse the text again for
        // each field.
        if (!dictionaryCache_) dictionaryCache_ = DesignerDictionary::parse(member_.dictionary);
        return dictionaryCache_ ? &*dictionaryCache_ : nullptr;
    }

    // An order that cannot be used ends the print after a message, while a filter the view refuses
    // is replaced by one that selects nothing and the opening goes on. The view's reset has the
    // last word on whether there is anything to read.
    bool openView(View& v, const std::string& filter) {
        try {
            if (!clip(d_.order).empty()) v.setOrderFields(d_.order);
        } catch (const std::exception& e) {
            message("The report's order cannot be used: " + std::string(e.what()), {}, Icon::Hand);
            return false;
        }
        try {
            v.setFilter(filter);
        } catch (const FilterError& e) {
            message(e.message() + ":|" + filter, {}, member_.messageIcon);
            v.setFilter(kSelectNothing);
        }
        return v.reset() == 0;
    }

    std::vector<Value> groupValues() const {
        std::vector<Value> values;
        for (const std::string& g : groups_) values.push_back(valueOf(g));
        return values;
    }

    void printGroup(ReportRun& run, DesignBandKind kind, size_t group) {
        // Several bands may share a group and kind; they print in the order of the definition.
        for (size_t i = 0; i < d_.bands.size(); ++i)
            if (d_.bands[i].kind == kind && d_.bands[i].on == groups_[group]) printBand(run, i);
    }

    // Prints band i on the page and passes the same values on as one export row, with tabs between
    // them. Lines and page numbers are left out of that row.
    void printBand(ReportRun& run, size_t i) {
        std::string row;
        for (const DesignItem& it : d_.bands[i].items) {
            if (it.kind == DesignItemKind::Line || it.kind == DesignItemKind::PageNumber) continue;
            Value v;
            if (it.kind == DesignItemKind::Text) v = Value(it.text);
            else if (it.kind == DesignItemKind::Field) v = valueOf(it.name);
            else if (it.kind == DesignItemKind::Date) v = runDate();
            else v = totals_[&it].value(it.total);
            // A picture may pad the value to a fixed width, so the spaces on both sides are
            // removed for the export.
            const std::string shown =
                it.picture.empty() ? valueToString(v) : clip(leftJustify(formatPicture(v, it.picture)));
            row += (row.empty() ? "" : "\t") + shown;
        }
        run.report().print(bandName(i));
        printedAny_ = true;
        run.exportRow(row);
    }

    // The totals of a group start again with it (those of inner groups too).
    void resetTotals(size_t group) {
        for (size_t i = 0; i < d_.bands.size(); ++i) {
            const DesignBand& b = d_.bands[i];
            if (b.kind != DesignBandKind::GroupFooter) continue;
            const auto pos = std::find(groups_.begin(), groups_.end(), b.on);
            // The place in groups_ is the nesting depth: with groups A and B, a restart at 0
            // clears the totals of both footers, a restart at 1 only those of B. Totals that run
            // over the whole report are passed over by the check on `reset`.
            if (static_cast<size_t>(pos - groups_.begin()) < group) continue;
            for (const DesignItem& it : b.items)
                if (it.kind == DesignItemKind::Total && it.reset == TotalReset::Group) totals_[&it] = {};
        }
    }

    void addTotals() {
        // Each total reads its field from the live buffers, so these must hold the current row
        // when this is called.
        for (auto& [item, total] : totals_) total.add(valueOf(item->name), item->total);
    }

    // Both are references: the definition and the member must outlive the print, and the
    // definition's bands must not change meanwhile, since totals_ is keyed by the addresses of
    // their items.
    const ReportDefinition& d_;
    const DesignerMember& member_;
    bool toPreview_;
    bool printedAny_ = false;
    std::unique_ptr<DesignerData> data_;
    Bindings names_;
    std::vector<std::string> groups_;  // outermost first
    std::map<const DesignItem*, Total> totals_;
    mutable std::optional<DesignerDictionary> dictionaryCache_;
};

// The definition a print reads: the named file, or the one shipped for the report; none after a message.
std::optional<ReportDefinition> definitionToPrint(const std::string& file, const DesignerMember& member) {
    std::optional<std::filesystem::path> path;
    if (clip(file).empty()) {
        path = shippedDefinition(member.type);
    } else {
        // Tells a file outside the permitted folders from one that cannot be found, so that the
        // message names the right cause.
        bool outside = false;
        path = readableReportFile(file, &outside);
        if (!path) {
            message(
                outside ? std::string(kReportOutsideFoldersMessage) : "The report file " + file + " cannot be found.",
                kReportOutsideFoldersTitle, Icon::Exclamation);
            return std::nullopt;
        }
    }
    DefinitionRead read = readReportDefinition(*path);
    if (!read.definition) {
        message(path->string() + ":|" + read.error, "Report Definition Error", Icon::Hand);
        return std::nullopt;
    }
    return std::move(read.definition);
}

// Prints a definition of the member's type: to the preview, or to the printer after the print
// dialog unless the saved settings are used.
int printLoaded(const DesignerMember& member, const ReportDefinition& d, bool toPreview) {
    // When the dictionary does not parse, the check of names is skipped and the print goes on. The
    // check comes before the printer dialog, so the user is not asked for a printer for a report
    // that will be turned down.
    const std::optional<DesignerDictionary> dictionary = DesignerDictionary::parse(member.dictionary);
    if (const std::string unknown = dictionary ? unknownName(d, *dictionary) : std::string(); !unknown.empty()) {
        message("The report uses \"" + unknown + "\", which this report does not offer.", "Report Definition Error",
                Icon::Hand);
        return RequestCancelled;
    }
    // Cancelling the dialog ends the run before any data is opened. A preview does not ask for a
    // printer here.
    if (!toPreview && !FRB_USESAVEDDEVMODE.load() && !Display::current().printerDialog({"Print"}))
        return RequestCancelled;
    DesignerPrint work(d, member, toPreview);
    return ReportRun({.procedureName = member.type,
                      .pdfName = clip(d.name).empty() ? member.type : clip(d.name),
                      .landscapeFactor = 0,
                      .listingFrame = false,
                      .limitFooter = false,
                      .previewExtraButtons = member.previewExtraButtons,
                      .previewTextFile = false,
                      .preview = toPreview,
                      .withoutLimitSet = true,
                      .previewCaption = kEngineProgressCaption,
                      .printCaption = kEngineProgressCaption},
                     work)
        .run();
}

int printDefinition(const DesignerMember& member, const std::string& file) {
    std::optional<ReportDefinition> d = definitionToPrint(file, member);
    if (!d) return RequestCancelled;
    // A definition made for another report is refused here, before its names are checked against
    // this member's dictionary. Once accepted, its own `preview` setting chooses between preview
    // and printer.
    if (!sameText(d->type, member.type)) {
        message(file + designerText("ReportManager", "ReportTypeWarning1") + clip(d->type) +
                    designerText("ReportManager", "ReportTypeWarning2") + member.type + "\"!",
                designerText("ReportManager", "ReportTypeCaption"), member.messageIcon, Button::Ok, 0, true);
        return RequestCancelled;
    }
    return printLoaded(member, *d, d->preview);
}

// Opens the designer on the named file, or on a new design when no name is given. Each return
// after takeDesigner() succeeds must be preceded by releaseDesigner(), or the designer stays
// taken.
int designDefinition(const DesignerMember& member, const std::string& file) {
    if (!takeDesigner()) return RequestCancelled;  // one designer in the process
    ReportDefinition d;
    std::string path = file;
    if (clip(file).empty()) {
        d.type = member.type;
        d.name = designerText("Report Manager", "NewReportName");
        // A new design starts with an empty detail band between a page header 400 high and a page
        // footer 200 high.
        d.bands = {{.kind = DesignBandKind::PageHeader, .height = 400},
                   {.kind = DesignBandKind::Detail},
                   {.kind = DesignBandKind::PageFooter, .height = 200}};
    } else if (std::optional<std::filesystem::path> readable = readableReportFile(file)) {
        DefinitionRead read = readReportDefinition(*readable);
        if (!read.definition) {
            message(readable->string() + ":|" + read.error, "Report Definition Error", Icon::Hand);
            releaseDesigner();
            return RequestCancelled;
        }
        d = std::move(*read.definition);
        // The editor gets the path the file was really read from, which may differ from the name
        // asked for.
        path = readable->string();
    } else {
        message("The report file " + file + " cannot be found.", kReportOutsideFoldersTitle, Icon::Exclamation);
        releaseDesigner();
        return RequestCancelled;
    }
    int response = RequestCancelled;
    try {
        const std::optional<DesignerDictionary> dictionary = DesignerDictionary::parse(member.dictionary);
        // The design prints as it stands, as a report of the member's type whatever the file says.
        const DesignPreview preview = [&member](const ReportDefinition& design) {
            // The type is changed on a copy, so previewing leaves the design being edited as it
            // was. The outcome of the preview is dropped and has no part in the designer's
            // response.
            ReportDefinition asMember = design;
            asMember.type = member.type;
            printLoaded(member, asMember, true);
        };
        // Without a readable dictionary the editor does not open and the response stays
        // RequestCancelled.
        if (dictionary) response = editReportDefinition(d, *dictionary, path, preview);
    } catch (...) {
        // Gives the designer back before the exception goes on, so that a failed edit does not
        // keep it taken.
        releaseDesigner();
        throw;
    }
    releaseDesigner();
    return response;
}

}  // namespace

std::string designerText(std::string_view section, std::string_view key) {
    // Keys match exactly: "ReportManager" and "Report Manager" are two different sections here, so
    // a caller must use the spelling listed with its key. A pair not listed gives an empty text.
    static const std::map<std::pair<std::string, std::string>, std::string> texts = {
        {{"ReportManager", "ReportTypeWarning1"}, " File contain report of type \""},
        {{"ReportManager", "ReportTypeWarning2"}, "\". Required report type: \""},
        {{"ReportManager", "ReportTypeCaption"}, "Different report type"},
        {{"Report Manager", "NewReportName"}, "New report"},
        {{"NoRecordsFound", "Message"}, "No records found!"},
        {{"NoRecordsFound", "Caption"}, "Report"},
    };
    auto it = texts.find({std::string(section), std::string(key)});
    return it == texts.end() ? std::string() : it->second;
}

void bindDictionaryNames(Bindings& names, std::string_view dictionary, const std::vector<BoundBuffer>& buffers,
                         const std::string& company) {
    const std::optional<DesignerDictionary> d = DesignerDictionary::parse(dictionary);
    if (!d) return;
    for (const DictionaryField& f : d->fields()) {
        if (sameTextNoCase(f.name, "CompanyName")) {
            // The company name is captured by reference and read at each use, so the string must
            // live as long as the bindings; the same goes for the record buffers bound below.
            names.bind(f.name, [&company] { return Value(company); });
            continue;
        }
        // The part before the colon picks the buffer and the rest its field: "GLT:RecordID" looks
        // for RecordID in the buffer with prefix GLT. Names without a colon are passed over.
        const size_t colon = f.name.find(':');
        if (colon == std::string::npos) continue;
        for (const BoundBuffer& b : buffers) {
            if (!sameTextNoCase(b.desc->prefix(), f.name.substr(0, colon))) continue;
            if (const FieldDesc* field = b.desc->field(f.name.substr(colon + 1)))
                names.bind(f.name, [field, buffer = b.buffer] { return field->get(buffer); });
            // The first buffer with the prefix settles the search, even when it has no such field;
            // the name is then left unbound here.
            break;
        }
    }
}

int runDesignerReport(const DesignerMember& member) {
    // Reading the action also sets it back to 0, so a request to design holds for one run and the
    // next run prints unless the program asks again.
    const int action = FRB_REPORTEDITACTION.exchange(0);
    FRB_LIBLANGUAGE.set(Str<7>("English"));
    const std::string file = designerReportFile(FRB_REPORTSEARCHPATH.get().str(), FRB_REPORTFILENAME.get().str());
    const int response = action == 0 ? printDefinition(member, file) : designDefinition(member, file);
    globalResponse() = response;
    return response;
}

}  // namespace qrv
