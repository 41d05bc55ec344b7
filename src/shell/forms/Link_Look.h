// The look of the labels that act as links (the update notices, the maker's
// name in the About box): blue and underlined, set through the palette and
// the font. A style sheet would give the same pixels but brings the whole
// style-sheet machinery into the window that holds the label.
#pragma once

class QLabel;

// Blue and underlined when `link`, else the parent's colour and font again.
void Show_As_Link(QLabel* label, bool link = true);
