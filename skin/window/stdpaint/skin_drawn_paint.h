// What the standard controls that the skin draws alone share: the control's
// own painting is replaced by the skin image, its state is fed into named
// parts of the element tree, and a change of its values refits the image.
#pragma once

#include "skin/window/wnd_data.h"

// One part of the element tree and where it goes now (skin coordinates).
struct QVSPARTPLACE {
  const wchar_t* pszPart;
  RECT rc;
};

// WM_PAINT: the client image copied into the paint DC (clipped to the
// window's region); the control never paints itself. Handled, result 0.
BOOL QvsPaintSkinImage(CQVSWndData& data, LRESULT* result);

// Each part re-realized in its rectangle (nothing posted), then a full
// relayout and redraw request.
void QvsRealizeParts(CQVSWndData& data, const QVSPARTPLACE* parts, int count);

// A relayout request at the window's present size.
void QvsRequestRelayoutAtWindowSize(CQVSWndData& data);
