/*
 * Shows a report's pages in a modal window and returns how the user left it. DisplayPreviewSink
 * builds the window for each request, PreviewWindow reacts to its controls and fills in a
 * PreviewChoice, and PageImages renders a page to PNG when it is first selected. The copy count
 * lives in showPages and is bound to the spin control by reference, so it has to outlive the
 * window.
 */
#include "runtime/reports/preview_window.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "runtime/windows/control_list.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/reports/report_page_files.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_manager.h"

namespace qrv {
namespace {

// The page images of one preview, drawn into a private folder the first time each page shows
// and removed with the folder when the preview ends.
class PageImages {
public:
    // A zoom of 0 or less counts as 100, and the rest is held between 25 and 400 before scaling:
    // 200 gives 192 dots per inch, 1000 gives 384. The page list and renderer are kept by
    // reference and must outlive this object.
    PageImages(const std::vector<std::string>& pageFiles, const PageImageRenderer& renderer, int zoom)
        : pageFiles_(pageFiles),
          renderer_(renderer),
          dpi_(std::clamp(zoom > 0 ? zoom : 100, 25, 400) * 0.96),
          folder_(makePrivateTempFolder("qrvpreview-")) {}
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~PageImages() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    PageImages(const PageImages&) = delete;
    PageImages& operator=(const PageImages&) = delete;

    // The PNG of page `page` (from 1); empty when it cannot be drawn.
    std::string image(int page) {
        if (auto it = drawn_.find(page); it != drawn_.end()) return it->second;
        std::string png = folder_ + "/page" + std::to_string(page) + ".png";
        // The range is tested before the list is indexed, and an unset renderer counts as a
        // failure.
        const bool ok = renderer_ && page >= 1 && static_cast<size_t>(page) <= pageFiles_.size() &&
                        renderer_(pageFiles_[static_cast<size_t>(page) - 1], png, dpi_);
        // A failure is remembered as an empty path, so a page that could not be drawn is not tried
        // again in this preview.
        return drawn_[page] = ok ? png : std::string();
    }

private:
    const std::vector<std::string>& pageFiles_;
    const PageImageRenderer& renderer_;
    double dpi_;
    std::string folder_;
    std::map<int, std::string> drawn_;
};

class PreviewWindow : public WindowManager {
public:
    PreviewWindow(Window& w, const PreviewRequest& request, PageImages& images, int& copies)
        : WindowManager(w), request_(request), images_(images) {
        for (size_t i = 0; i < request.pageFiles.size(); ++i) pages_.add({"Page " + std::to_string(i + 1)});
        w.list("?Pages", {4, 4, 60, 200}).columns({ListColumn("Page", 56)}).rows(&pages_);
        w.string("?PageNo", "", {70, 4, 120, 10});
        w.image("?Page", "", {70, 18, 300, 388});
        w.prompt("?CopiesPrompt", "&Copies:", {4, 210, 30, 10});
        w.spin("?Copies", {36, 210, 28, 10}, copies, "@n3").range(1, 999);
        w.button("?Print", "&Print", {4, 226, 60, 14}).makeDefault();
        w.button("?Cancel", "&Cancel", {4, 244, 60, 14});
        // Extra buttons stack 18 units apart below Cancel, at 262, 280, 298 and so on.
        for (size_t i = 0; i < request.buttons.size(); ++i)
            w.button("?Extra" + std::to_string(i + 1), request.buttons[i].caption,
                     {4, 262 + 18 * static_cast<int>(i), 60, 14})
                .icon(request.buttons[i].icon);
        AddItem(w.id("?Cancel"), RequestCancelled);
    }

    PreviewChoice choice;

    // The first page is put in place before the window opens, so it does not start out blank.
    void show() {
        showPage(1);
        Open();
        Ask();
        Kill();
    }

    int TakeNewSelection() override {
        if (window().field() == window().id("?Pages")) showPage(window()["?Pages"].selectedRow());
        return WindowManager::TakeNewSelection();
    }

    // Print and the extra buttons are handled here and end the window through the response they
    // set; other controls go to the base class.
    int TakeAccepted() override {
        const int field = window().field();
        if (field == window().id("?Print")) {
            Update();
            choice.print = true;
            SetResponse(RequestCompleted);
            return Level::GoOn;
        }
        // Control names count from 1 but the pressed list from 0, so ?Extra2 is reported as index
        // 1.
        for (size_t i = 0; i < request_.buttons.size(); ++i)
            if (field == window().id("?Extra" + std::to_string(i + 1))) {
                choice.pressed.push_back(i);
                SetResponse(RequestCancelled);
                return Level::GoOn;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // A page number outside the list leaves the window as it was.
    void showPage(int page) {
        const int count = static_cast<int>(request_.pageFiles.size());
        if (page < 1 || page > count) return;
        window()["?Pages"].selectRow(page);
        window()["?PageNo"].setText("Page " + std::to_string(page) + " of " + std::to_string(count));
        window()["?Page"].setText(images_.image(page));
        window().refresh();
    }

    const PreviewRequest& request_;
    PageImages& images_;
    TextListModel pages_;
};

}  // namespace

// The locals are destroyed in reverse order, so the window is gone before the folder with its
// images is removed.
PreviewChoice DisplayPreviewSink::showPages(const PreviewRequest& request) {
    if (Display::currentOrNull() == nullptr || request.pageFiles.empty()) return {};
    int copies = request.copies < 1 ? 1 : request.copies;
    PageImages images(request.pageFiles, renderer_, request.zoom);
    Window w(std::string(kPreviewTitle) + " - " + request.jobName, {0, 0, 380, 410});
    PreviewWindow preview(w, request, images, copies);
    preview.show();
    PreviewChoice choice = preview.choice;
    // Without print, copies stays 0, which leaves the report's own count alone even if the spin
    // control was changed.
    if (choice.print) choice.copies = copies;
    return choice;
}

void DisplayPreviewSink::notice(const std::string& title, const std::string& text) {
    if (Display::currentOrNull() != nullptr) message(text, title, Icon::Exclamation);
}

}  // namespace qrv
