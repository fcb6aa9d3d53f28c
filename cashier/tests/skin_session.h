// The engine as the tests of the till's skin share it: the fonts the tests
// measure with, the screen, qvsInit once per suite and qvsCleanup after it;
// the till's packages loaded once, in the till's order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/breach.h"
#include "platform/ui/windows_ui.h"
#include "testing/temp_program_folder.h"

namespace cashier::skin_tests {

class SkinSuite : public ::testing::Test {
 public:
  // Fonts and the screen (default the headless one at 1024x768), then the engine.
  static void StartEngine(const std::string& screen = "headless:1024x768");
  static void StopEngine();
  static void SetUpTestSuite() { StartEngine(); }
  static void TearDownTestSuite() { StopEngine(); }

  // The till's skin, loaded on first use; null when its main package failed.
  static void* TillSkin();
  // What failed while loading it (empty: every document loaded).
  static const std::vector<std::string>& TillLoadFailures();

  // Opens the headless screen at that size, closing the one open (its windows
  // must be gone).
  static void UseHeadlessScreen(int width, int height);
  // A scratch folder for the suite (packages made at test time).
  static pelk::testing::TempProgramFolder& Scratch();
};

// "1024x768".
std::string SizeName(int width, int height);

// The screen rectangle that views fill: the element "online/mainpanel" of
// the main window skinned from `main` and filling the work area.
bool ViewArea(void* skin, const skin_ids::SkinWindowIds& main, RECT* area);

}  // namespace cashier::skin_tests
