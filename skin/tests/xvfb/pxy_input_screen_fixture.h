// Proxy host windows on a real X screen: the proxy input tests' skin document
// loaded into a set and their host window class registered.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/tests/xvfb/screen_test.h"
#include "skin/tests/pxy_input_host.h"
#include "testing/temp_program_folder.h"

class PxyInputScreenTest : public ui_xvfb::ScreenTest {
 protected:
  void SetUp() override {
    ui_xvfb::ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream(folder.NativePath("skin.xml")) << pxy_input::kDocument;
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
    pxy_input::RegisterHostClass();
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};
