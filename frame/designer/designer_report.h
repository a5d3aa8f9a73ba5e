#pragma once
// The designer reports' engine: a report laid out by its user in a report definition
// (frame/designer/report_definition_file.h) over the data a designer report hands it. The program sets the
// designer settings (frame/designer/designer_settings.h) and starts the report procedure; the engine then
// either prints the named definition (the one shipped for the report when none is named) or opens
// the designer on it (frame/designer/report_designer_window.h).
//
// A designer report (a member) gives its type, its data dictionary, and its data: the record
// buffers its dictionary's names are bound to, the view that reads them (primary file and outer
// joins), and snapshots of the buffers so the engine can print a group's footer with the values of
// its last row after it has read the next one. Printing reads the view in the definition's order
// through its filter, prints group headers and footers where a group field changes, the detail
// bands for each row and the report footer at the end, with the totals the definition asks for
// (sums, counts, averages, least and greatest values, per group or over the report), on the paper
// and within the margins it names; the pages go to the one report run's output (preview, printer,
// PDF, e-mail, text). The designer's Preview prints a design as it stands the same way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/filter_bindings.h"
#include "runtime/records/view.h"
#include "runtime/windows/message_box.h"

namespace qrv {

// A member's data for one run.
class DesignerData {
public:
    virtual ~DesignerData() = default;
    // Binds every name of the dictionary to the buffers the view reads into.
    virtual void bind(Bindings& names) = 0;
    virtual View& view() = 0;
    // The buffers as the current row (and what was current before becomes the previous row).
    virtual void keepValues() = 0;
    virtual void restoreCurrent() = 0;
    virtual void restorePrevious() = 0;
};

// A record buffer with the copies the engine keeps of it: the current row and the one before.
template <class R>
struct BufferSnapshot {
    R& live;
    R current{}, previous{};
    void keep() {
        previous = current;
        current = live;
    }
    void restoreCurrent() { live = current; }
    void restorePrevious() { live = previous; }
};

// Binds each field name of the dictionary to the field of the buffer with its prefix ("GLT:Amount"
// to the Amount of the GLTRANS buffer), and "CompanyName" to `company`.
struct BoundBuffer {
    const RecordDesc* desc;
    const void* buffer;
};
void bindDictionaryNames(Bindings& names, std::string_view dictionary, const std::vector<BoundBuffer>& buffers,
                         const std::string& company);

struct DesignerMember {
    std::string type;  // "PrintGLTransSC"
    std::string dictionary;  // the dictionary text, "label|kind|level|name|picture|..."
    std::function<std::unique_ptr<DesignerData>()> data;
    std::function<long long()> countingRecords;  // the records the progress counts against
    // The icon of the member's messages: a file of another type, a filter expression that cannot
    // be worked out, "No records found!".
    Icon messageIcon = Icon::Hand;
    Icon nothingToPreviewIcon = Icon::Exclamation;  // of "Nothing to Preview."
    // A filter expression that cannot be worked out is told with the expression; off: with what
    // working it out gave, which is nothing.
    bool filterFaultNamesExpression = true;
    // The preview offers the report run's extra buttons (PDF, e-mail, text export).
    bool previewExtraButtons = true;
};

// The engine's texts in its language (English): " File contain report of type \"" and the others.
std::string designerText(std::string_view section, std::string_view key);

// Runs the member as the program asked (print or design); answers, and leaves in GLOBALRESPONSE,
// the print run's or the designer's result, or 2 when neither ran.
int runDesignerReport(const DesignerMember& member);

}  // namespace qrv
