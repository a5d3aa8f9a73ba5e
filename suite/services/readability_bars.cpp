/*
 * Lets the user mix a colour from three spin boxes and hands it back through DECIMALVARIABLE.
 * READABILITYBARS unpacks the incoming number into an Rgb to which the spin boxes are bound by
 * reference, and the dialog repaints the sample from that same Rgb. DECIMALVARIABLE is written
 * only when OK or No Color is accepted, so other ways out leave it alone.
 */
#include "suite/services/readability_bars.h"

#include "runtime/windows/window_manager.h"
#include "suite/services/call_globals.h"

namespace qrv {

namespace {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023, which of() splits back into the
    // same three parts.
    int colour() const { return red + green * 256 + blue * 65536; }
    static Rgb of(long long colour) {
        // A negative number becomes black; bits above the lowest 24 are dropped by the masks
        // below.
        if (colour < 0) colour = 0;
        return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF)};
    }
};

void buildWindow(Window& w, Rgb& c) {
    w.prompt("?Red:Prompt", "Red", {8, 8, 30, 10});
    w.spin("?Red", {40, 8, 30, 10}, c.red, "@n3").range(0, 255);
    w.prompt("?Green:Prompt", "Green", {8, 22, 30, 10});
    w.spin("?Green", {40, 22, 30, 10}, c.green, "@n3").range(0, 255);
    w.prompt("?Blue:Prompt", "Blue", {8, 36, 30, 10});
    w.spin("?Blue", {40, 36, 30, 10}, c.blue, "@n3").range(0, 255);
    w.box("?Sample", {80, 8, 60, 38});
    w.button("?OK", "&OK", {8, 54, 40, 14}).makeDefault();
    w.button("?NoColor", "&No Color", {52, 54, 44, 14});
    w.button("?Cancel", "&Cancel", {100, 54, 40, 14});
}

class BarColourDialog : public WindowManager {
public:
    BarColourDialog(Window& w, Rgb& c) : WindowManager(w), c_(c) {}

    int Init() override {
        ProcedureName = "ReadabilityBars";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        Open();
        showSample();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?OK") || field == w.id("?NoColor")) {
            // Update() runs before the colour is read, as in showSample, so that c_ holds what the
            // spin boxes show.
            Update();
            DECIMALVARIABLE.set(Decimal(field == w.id("?OK") ? c_.colour() : 0));
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        if (field == w.id("?Red") || field == w.id("?Green") || field == w.id("?Blue")) showSample();
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        showSample();
        return WindowManager::TakeNewSelection();
    }

private:
    void showSample() {
        Update();
        Control& sample = window()["?Sample"];
        Colours colours = sample.colours();
        colours.background = c_.colour();
        sample.colours(colours);
    }

    Rgb& c_;
};

}  // namespace

void READABILITYBARS() {
    // Declared before the window and the dialog, which refer to it, so that it outlives both.
    Rgb colour = Rgb::of(DECIMALVARIABLE.get().value().toLong());
    Window w("Readability Bar Color", {0, 0, 148, 74});
    buildWindow(w, colour);
    BarColourDialog(w, colour).Run();
}

}  // namespace qrv
