// A skin set whose screen runs at the test's parameter in dots per inch (96,
// 120, 144), with a document written into the program folder and loaded.
#pragma once

#include <fstream>
#include <string>

#include "skin/tests/skin_set_fixture.h"

class DpiSkinSetTest : public SkinSetTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    CQVSWndMang::InitScreenMetrics();
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    CQVSWndMang::InitScreenMetrics();
  }
  // A design size at the test's screen scale, cut toward zero.
  int Scaled(int value) const { return value * GetParam() / 96; }
  void LoadDocument(const std::string& text) {
    std::ofstream(folder.NativePath("skin.xml")) << text;
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_S_OK);
  }
};

#define QVS_DPI_SUITE(Test) INSTANTIATE_TEST_SUITE_P(Dpi, Test, ::testing::Values(96, 120, 144))
