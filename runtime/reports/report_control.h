#pragma once
// A control of a report band: a string (one line, optionally formatted by a picture), a text box
// that wraps, a line, a box or an image. Positions are thousandths of an inch from the top-left
// corner of the band. Procedures change any member while the report runs; the change shows from
// the next print of the band.

#include <functional>
#include <string>

#include "runtime/records/record.h"
#include "runtime/values/picture.h"
#include "runtime/reports/report_font.h"

namespace qrv {

struct ReportRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const ReportRect&, const ReportRect&) = default;
};

enum class ReportControlKind { String, Text, Line, Box, Image };
enum class TextAlign { Left, Center, Right };

// What a string shows besides its own text or variable.
enum class ControlSpecial {
    None,
    PageNumber,  // the page number, through the picture
    PageOfPages,  // the text with "{page}" and "{pages}" filled in once the last page is known
};

struct ReportControl {
    std::string name{};  // the equate: "?LIMIT1", "?GLT:Amount"
    ReportControlKind kind = ReportControlKind::String;
    ReportRect at{};
    std::string text{};  // shown when no variable is bound
    std::string picture{};  // "@n-15.2": formats the bound variable
    std::function<Value()> use{};  // the variable the control shows, read at print time
    ControlSpecial special = ControlSpecial::None;
    ReportFont font{};
    TextAlign align = TextAlign::Left;
    bool hidden = false;
    ReportColor fill = kNoColor;  // background of a string or text, inside of a box
    ReportColor lineColor = kBlack;  // a line, the border of a box
    int lineWidth = 10;  // of a line or a box border
    bool resize = false;  // a text box that grows its band to show every line
    std::string imageFile{};  // an image control's picture file
    // `picture` as last read: read again only when a procedure changes it.
    mutable PictureFormat pictureRead{};

    // The text the control shows now (its variable through its picture, or its text).
    std::string displayText() const;
};

}  // namespace qrv
