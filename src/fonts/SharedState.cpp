#include "SharedState.h"

bool SharedState::SelectFont(int k) {
    if (k < 1 || k > FontCount()) return false;
    CurrentFont = Fonts[k - 1];
    return true;
}

void SharedState::ApplyStartSettings() {
    Settings.ForeColor = 0xFFFFFF;
    Settings.BackColor = 0;
    Settings.LineGap = CurrentFont.GlyphHeight;
    Settings.CharGap = 1;
    Settings.LeftField = 3;
    Settings.UpperField = 3;
    Settings.Zoom = 1;
}
