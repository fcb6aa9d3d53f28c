// A skin set in a temporary program folder, with a skin-mode reader over a
// snippet of a document or a whole document loaded from the folder; the
// scaled form runs at 144 dpi, so that design and screen sizes differ.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/ui/metrics.h"
#include "platform/xml/markup.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

class SkinSetTest : public ::testing::Test {
 protected:
  // A skin-mode reader standing on the document's top element.
  static void Open(CMarkup& reader, const wchar_t* xml) {
    reader.SetSkinMode(true);
    ASSERT_TRUE(reader.SetDoc(xml));
    ASSERT_TRUE(reader.FindElem());
  }
  CQVSXml* doc() { return set.GetTempXML(); }
  // Writes a whole document into the program folder as "skin.xml" and loads it into the set.
  void LoadDocument(const std::string& text) {
    std::ofstream(folder.NativePath("skin.xml")) << text;
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  }
  // The same for a windows section's content inside a minimal document.
  void LoadWindows(const std::string& windows) {
    LoadDocument("<theme><manifest/><dswindow>" + windows + "</dswindow></theme>");
  }
  // A window of the loaded set by name; null when there is none of that kind.
  template <class T>
  T* Window(const wchar_t* name) {
    return dynamic_cast<T*>(set.FindWindowObj(name, L'-'));
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

class ScaledSkinSetTest : public SkinSetTest {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(144);
    QvsInitScreenMetrics();
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
};
