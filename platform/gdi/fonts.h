// Internal: fonts as Pango descriptions on a font map that knows the Windows face names.
#pragma once

#include <pango/pangocairo.h>

#include "platform/gdi/gdi_objects.h"

namespace gdi {

// A Pango context on the layer's font map with the fixed options every
// measurement uses: grey antialiasing, no hinting, no metric hinting, 96 dpi.
// The caller owns the reference.
PangoContext* NewPangoContext();

// The DC's context and its one reused layout (made on first use).
PangoLayout* DcLayout(Dc& dc);

// The selected font of a DC at its device size; the caller frees it.
PangoFontDescription* DcFontDescription(Dc& dc);
// The same, owned by the DC: valid until its font or scale changes.
const PangoFontDescription* DcFont(Dc& dc);

FontMetrics DcFontMetrics(Dc& dc);

}  // namespace gdi
