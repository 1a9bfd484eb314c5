#pragma once
// A screen's label too long for its cells, as the terminal draws it: never cut
// where there is room. It runs on to the right over cells no other widget
// takes (as far as the panel it is in, or the grid's edge), and what is still
// too long wraps onto the free rows below it. The labels of the popup on top
// are the popup's own to fit (popup_fit.h).

#include "app/frontend/widget_layout.h"

namespace terminal {

// `scene` with its long labels given the room beside and below them: the same
// widgets in the same order, a wrapped label's lines joined by '\n'.
frontend::Layout fit_labels(const frontend::Layout& scene);

}  // namespace terminal
