// The pane kinds' tests: the shared dpi fixture, and a scale that differs
// between the axes.
#pragma once

#include "skin/tests/skin_dpi_fixture.h"

// While it lives the horizontal scale is 1.25 and the vertical 1.5, so that
// a size scaled along the wrong axis shows.
class SkewedScale {
 public:
  SkewedScale() { qvsSetScreenScale(1.25f, 1.5f); }
  ~SkewedScale() { QvsInitScreenMetrics(); }
  SkewedScale(const SkewedScale&) = delete;
  SkewedScale& operator=(const SkewedScale&) = delete;
  static int X(int design) { return design * 5 / 4; }
  static int Y(int design) { return design * 3 / 2; }
};

using PaneKindsTest = DpiSkinSetTest;
