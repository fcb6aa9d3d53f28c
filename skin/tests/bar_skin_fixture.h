// The tool bar, tree and menu tests: a skin document written into the
// temporary program folder and loaded into the set at each screen dpi of the
// shared dpi fixture.
#pragma once

#include <fstream>
#include <string>

#include "skin/ctrl_skin.h"
#include "skin/skin_values.h"
#include "skin/tests/skin_dpi_fixture.h"

class BarSkinTest : public DpiSkinSetTest {
 protected:
  // The windows section's content inside a minimal document.
  void Load(const std::string& windows) {
    std::ofstream(folder.NativePath("skin.xml"))
        << "<theme><manifest/><dswindow>" << windows << "</dswindow></theme>";
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_S_OK);
  }
  template <class T>
  T* Window(const wchar_t* name) {
    return dynamic_cast<T*>(set.FindWindowObj(name, L'-'));
  }
  static void ExpectSize(const CQVSSizeValue& size, int value, int scaled, const char* what) {
    EXPECT_EQ(size.m_value, value) << what;
    EXPECT_EQ(size.m_scaled, scaled) << what;
  }
};
