// The proxy's input tests on the headless screen: the skin document loaded
// into a set in a temporary program folder, skinned host windows, and a wait
// that runs the thread on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "skin/tests/pxy_input_host.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace pxy_input {

// How a drop ends: the target accepts (drop, arrow cursor) or refuses (leave, "no" cursor).
struct DropCase {
  const char* what;
  int accept;
  int last;  // the last notification the target's host hears
  LPCWSTR cursor;
};
inline const DropCase kDropCases[] = {
    {"target accepts: drop", 1, QVS_NM_DROP, IDC_ARROW},
    {"target refuses: leave and the no cursor", 0, QVS_NM_DRAGLEAVE, IDC_NO},
};

class PxyInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  Host* Open(const wchar_t* window, RECT screen, bool dragSource = false);
  static POINT Screen(Host* host, int x, int y) { return ScreenPoint(host, x, y); }
  // Runs the thread until check holds (virtual time steps of 10 ms); false after bound ms.
  static bool WaitFor(const std::function<bool()>& check, int bound = 2000);

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
  std::vector<std::unique_ptr<Host>> hosts;
};

}  // namespace pxy_input
