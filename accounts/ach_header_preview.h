#pragma once
// The "Example ACH Header Lines" of the bank information form: the file header ("101...") and the
// batch header ("5200...") built from the values on the form as they stand, in a fixed-pitch font,
// with boxes over the parts that come from a field of the form. When the mouse rests on a box, the
// box turns red and the controls its characters come from turn yellow; when it leaves, they turn
// back. The bank-name and company-name boxes follow the name order of the file header; with the
// free names (order 2) two boxes over the free names take their places.
//
//     AchHeaderPreview preview(window, {8, 300, 400, 40}, links);   // adds its controls to the window
//     manager.AddItem(preview);
//     preview.rebuild(achHeaderSource(GLBK, icd, companyName, SYS));

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ach_header.h"
#include "data/glbank.h"
#include "data/systems.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_component.h"

namespace qrv {

// The sources of the lines: the bank record on the form, the ICD of its spin box, the main
// program's company name and the first set-up record.
AchHeaderSource achHeaderSource(const GLBANKRecord& bank, int icd, std::string_view companyName,
                                const SYSTEMSRecord& setup);

// The controls of the form that the boxes light (equates).
struct AchPreviewLinks {
    std::string routingNumber;  // "ABA Routing Number"
    std::string companyId;  // "Company ID Assigned by Bank"
    std::string bankName;  // "Bank Name"
    std::array<std::string, 2> bankNameLabel;  // the "Bank Name" label of order rows 0 and 1
    std::array<std::string, 2> companyNameLabel;  // the "Company Name" label of order rows 0 and 1
    std::string freeName1;  // GLBK:ACHField1
    std::string freeName2;  // GLBK:ACHField2
    std::string referenceCode;  // "Reference Code"
    std::string icd;  // the ICD spin box
};

// Colours of the boxes and the lit controls (BGR, as the runtime numbers colours).
inline constexpr int kPreviewBoxIdle = 0xC0C0C0;  // silver
inline constexpr int kPreviewBoxActive = 0x0000FF;  // red
inline constexpr int kPreviewFieldLit = 0x00FFFF;  // yellow

// Equates of the preview's own controls.
inline constexpr std::string_view kAchFileHeaderLine = "?ACH:Line101";
inline constexpr std::string_view kAchBatchHeaderLine = "?ACH:Line5200";

class AchHeaderPreview : public WindowComponent {
public:
    // One box: the line (1 the file header, 2 the batch header) and the character positions it
    // covers (counted from 1).
    struct Box {
        std::string equate;
        int line = 1;
        int first = 1, last = 1;
    };

    AchHeaderPreview(Window& window, Rect at, AchPreviewLinks links);

    // Builds both lines afresh from `source` with the clock's date and time, shows them, and places
    // the name boxes for its order.
    void rebuild(const AchHeaderSource& source);
    const AchHeaderLines& lines() const { return lines_; }
    // Where a box stands now (its equate, "?ACH:Box:BankName" ...).
    Box box(std::string_view equate) const;
    // The controls the box lights for the current order.
    std::vector<std::string> litBy(std::string_view boxEquate) const;

    int TakeEvent() override;  // the mouse entering and leaving a box

private:
    struct BoxState {
        Box place;
        std::vector<std::string> lit;  // equates; the order labels are chosen when lit
        bool followsOrderLabel = false;
        bool bankLabel = false;
    };
    void placeBoxes();
    void light(BoxState& box, bool on);
    BoxState* boxFor(int control);

    Window& window_;
    Rect at_;
    AchPreviewLinks links_;
    AchHeaderLines lines_;
    int order_ = kAchBankThenCompany;
    std::vector<BoxState> boxes_;
};

}  // namespace qrv
