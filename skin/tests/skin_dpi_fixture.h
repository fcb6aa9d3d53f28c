// The skin-set fixture run at each screen density the skins are checked at
// (96, 120 and 144 dpi), so that design and scaled sizes are compared at
// scales of 1, 1.25 and 1.5.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/metrics.h"
#include "skin/tests/skin_set_fixture.h"
#include "skin/window/wnd_mang.h"

class DpiSkinSetTest : public SkinSetTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    QvsInitScreenMetrics();
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  // A design value as the loader scales it at this density, cut toward zero.
  static int Scaled(int value) { return value * GetParam() / 96; }
};

// Runs a DpiSkinSetTest-derived suite at the three densities.
#define QVS_DPI_SUITE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Dpi, Suite, ::testing::Values(96, 120, 144), ::testing::PrintToStringParamName())
