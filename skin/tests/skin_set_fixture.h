// A skin set in a temporary program folder, with a skin-mode reader over a
// snippet of a document; the scaled form runs at 144 dpi, so that design and
// screen sizes differ.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/metrics.h"
#include "platform/xml/markup.h"
#include "skin/skin_runtime.h"
#include "skin/skin_set.h"
#include "skin/skin_xml.h"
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

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

class ScaledSkinSetTest : public SkinSetTest {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(144);
    CQVSWndMang::InitScreenMetrics();
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    CQVSWndMang::InitScreenMetrics();
  }
};
