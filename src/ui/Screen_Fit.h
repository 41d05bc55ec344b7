// Keeps a window inside the screen it opens on: a window larger than the
// screen's available area (a 1150-pixel dialog at a scale of 150 % on a
// 1600 x 1000 screen) is made as small as that area, frame included, and
// moved inside it; its layout then lets the part that can scroll (a grid, a
// column of sections) scroll, while its button bands stay in view. A window
// that fits keeps its size.
#pragma once

class QWidget;

// Call before the window is shown (or from its showEvent).
void Fit_Into_Available_Screen(QWidget& window);
