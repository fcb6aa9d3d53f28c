// The pane kinds' tests at each dpi: a document written into the program
// folder and loaded into the set, and its windows looked up by name.
#pragma once

#include <fstream>
#include <string>

#include "skin/tests/skin_dpi_fixture.h"

// While it lives the horizontal scale is 1.25 and the vertical 1.5, so that
// a size scaled along the wrong axis shows.
class SkewedScale {
 public:
  SkewedScale() { qvsSetScreenScale(1.25f, 1.5f); }
  ~SkewedScale() { CQVSWndMang::InitScreenMetrics(); }
  SkewedScale(const SkewedScale&) = delete;
  SkewedScale& operator=(const SkewedScale&) = delete;
  static int X(int design) { return design * 5 / 4; }
  static int Y(int design) { return design * 3 / 2; }
};

class PaneKindsTest : public DpiSkinSetTest {
 protected:
  void Load(const std::string& xml) {
    std::ofstream(folder.NativePath("skin.xml")) << xml;
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_S_OK);
  }
  template <class T>
  T* Window(const wchar_t* name) {
    return dynamic_cast<T*>(set.FindWindowObj(name, L'-'));
  }
};
