/*
 * Sets up the headless screen once per suite, and for each test a skin loaded from a file, the
 * list of open hosts and their orderly closing. Waiting is done by pumping messages and advancing
 * the virtual clock.
 */
#include "skin/tests/pxy_input_fixture.h"

#include <cstdlib>
#include <fstream>

namespace pxy_input {

void PxyInputTest::SetUpTestSuite() {
  // Has to come before anything loads fonts, since fontconfig reads this variable when it loads
  // its configuration.
  setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
  ASSERT_TRUE(pelk::testing::OpenTestScreen());
  RegisterHostClass();
}

void PxyInputTest::SetUp() {
  // The temporary stream closes at the end of the statement, so the whole file is written before
  // LoadXMLFile reads it.
  std::ofstream(folder.NativePath("skin.xml")) << kDocument;
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  // Park the mouse where no test puts a window.
  pelk::testing::MoveMouse(900, 700);
  pelk::testing::Pump();
}

void PxyInputTest::TearDown() {
  if (GetCapture() != nullptr) ReleaseCapture();
  for (auto& host : hosts) CloseHost(host.get());
  hosts.clear();
  pelk::testing::Pump();
}

Host* PxyInputTest::Open(const wchar_t* window, RECT screen, bool dragSource) {
  std::unique_ptr<Host> host = OpenHost(&set, window, screen, dragSource);
  EXPECT_NE(host, nullptr) << "skinning " << window;
  if (host == nullptr) return nullptr;
  pelk::testing::Pump();
  hosts.push_back(std::move(host));
  return hosts.back().get();
}

bool PxyInputTest::WaitFor(const std::function<bool()>& check, int bound) {
  for (int waited = 0; waited <= bound; waited += 10) {
    pelk::testing::Pump();
    if (check()) return true;
    pelk::testing::Advance(10);
  }
  // The loop ends with an Advance, so the condition is tested once more after it.
  return check();
}

}  // namespace pxy_input
