// Internal: region helpers shared by regions, clipping and painting.
#pragma once

#include "platform/gdi/gdi_objects.h"

namespace gdi {

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const cairo_region_t* rgn);
// A normalised rectangle as a region (empty when it has no area).
cairo_region_t* RectRegion(int left, int top, int right, int bottom);
std::shared_ptr<Region> FindRegion(HRGN region);

}  // namespace gdi
