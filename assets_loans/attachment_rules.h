#pragma once
// How a loan's attachment is described, and how its picture is fitted into the preview.

#include <string>
#include <string_view>

namespace qrv {

// The kind of file by the first two letters of its extension (the text after the last dot of its
// name, not of a folder): "PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage", else "Other".
std::string attachmentType(std::string_view path);

// The caption of a new attachment: with the setting "F" the file's name (after the last folder
// separator, cut to 50 characters), with any other setting "Loan Attachment".
std::string attachmentCaption(std::string_view path, std::string_view captionSetting);

// The caption setting ("AttachmentCaption" of "\QRSetup.ini" in the settings folder); "F" when
// missing.
std::string attachmentCaptionSetting();

// The built-in picture that stands for a kind of file ("~pdf.gif"); "" for pictures, which show
// themselves.
std::string attachmentIcon(std::string_view type);

struct PictureBox {
    int x = 0, y = 0, width = 0, height = 0;
};
// Where a picture of the given size stands in the preview: the height allowed is the box's
// height plus the window's height less 250, the width the box's; a picture too high is scaled to
// that height and then one too wide to that width, keeping its proportions; a picture narrower or
// lower than allowed is centred across or down it.
PictureBox fitPicture(int pictureWidth, int pictureHeight, const PictureBox& box, int windowHeight);

}  // namespace qrv
