// The tool bar, tree and menu tests: documents loaded into the set at each
// screen dpi of the shared dpi fixture, with sizes checked in both forms.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_values.h"
#include "skin/tests/skin_dpi_fixture.h"

class BarSkinTest : public DpiSkinSetTest {
 protected:
  static void ExpectSize(const CQVSSizeValue& size, int value, int scaled, const char* what) {
    EXPECT_EQ(size.m_value, value) << what;
    EXPECT_EQ(size.m_scaled, scaled) << what;
  }
};
