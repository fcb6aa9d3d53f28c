// A skin set run at each screen dpi of the parameter (96, 120, 144), with a
// document written into the program folder and loaded, and the scaled value
// a design size must get at that dpi.
#pragma once

#include <fstream>
#include <string>

#include "skin/skin_runtime.h"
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
  // The scaled form of a design size at the parameter's dpi (both axes alike).
  int Scaled(int design) const { return design * GetParam() / 96; }
  // Writes the document and loads it into the set.
  void Load(const std::string& xml) {
    std::ofstream(folder.NativePath("skin.xml")) << xml;
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_S_OK);
  }
  template <class T>
  T* Window(const wchar_t* name) {
    return dynamic_cast<T*>(set.FindWindowObj(name, L'-'));
  }
};

inline std::string DpiName(const ::testing::TestParamInfo<int>& info) {
  return "dpi" + std::to_string(info.param);
}

#define INSTANTIATE_DPI_TESTS(Suite) \
  INSTANTIATE_TEST_SUITE_P(AtDpi, Suite, ::testing::Values(96, 120, 144), DpiName)
