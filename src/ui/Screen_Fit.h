// Fitting a window into the screen it opens on. A window keeps the size its
// form gave it wherever that fits; on a small screen (or at a large scale
// factor) it is made as large as the available area allows, and placed so
// that its frame lies wholly inside that area, with the title bar reachable.
// What then does not fit is the form's part: its scrolling areas scroll and
// its button bands stay visible.
#pragma once

class QWidget;

// Call after the form has set its size and before (or after) it is shown.
// A window without a place yet is centred on its parent window, or on the
// screen when it has none; a window shown or placed before keeps its place.
// Either is then moved as far as it must to lie inside the available area.
void Fit_Into_Available_Screen(QWidget& window);
