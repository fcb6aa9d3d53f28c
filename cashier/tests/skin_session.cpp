/*
 * Keeps one engine session per test suite, with the skin and scratch folder its tests share.
 * StartEngine sets the fonts, opens the screen and starts the engine; TillSkin and Scratch fill
 * their function-local statics on first use, and StopEngine empties them so that the next suite in
 * the process starts anew.
 */
#include "cashier/tests/skin_session.h"

#include <cstdlib>
#include <memory>

#include "cashier/tests/skin_packages.h"
#include "cashier/tests/skinned_window.h"
#include "platform/ui/screen.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace cashier::skin_tests {

namespace {

struct Loaded {
  void* skin = nullptr;
  std::vector<std::string> failures;
  bool done = false;
};

Loaded& TillState() {
  static Loaded loaded;
  return loaded;
}

std::unique_ptr<pelk::testing::TempProgramFolder>& ScratchHolder() {
  static std::unique_ptr<pelk::testing::TempProgramFolder> folder;
  return folder;
}

}  // namespace

std::string SizeName(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

void SkinSuite::StartEngine(const std::string& screen) {
  // Set before the screen opens, replacing any inherited value.
  setenv("FONTCONFIG_FILE", CASHIER_SKIN_FONTS_CONF, 1);
  ASSERT_TRUE(pelk::testing::OpenTestScreen(screen));
  ASSERT_EQ(qvsInit(), QVS_OK);
}

void SkinSuite::StopEngine() {
  pelk::testing::Pump();
  qvsCleanup();
  // The skin pointer must not outlive the engine session that made it.
  TillState() = Loaded{};
  pelk::testing::Pump();
  ScratchHolder().reset();
}

pelk::testing::TempProgramFolder& SkinSuite::Scratch() {
  if (!ScratchHolder()) ScratchHolder() = std::make_unique<pelk::testing::TempProgramFolder>();
  return *ScratchHolder();
}

void* SkinSuite::TillSkin() {
  Loaded& state = TillState();
  if (!state.done) {
    // Marked before loading, so a failed load is remembered and not repeated by each test.
    state.done = true;
    const std::wstring folder = TillPackageFolder();
    state.failures = LoadSkinDocuments(TillDocuments(folder), &state.skin);
  }
  return state.skin;
}

const std::vector<std::string>& SkinSuite::TillLoadFailures() {
  // Makes sure the load has been tried; otherwise an empty list could mean "not loaded yet".
  TillSkin();
  return TillState().failures;
}

void SkinSuite::UseHeadlessScreen(int width, int height) {
  const std::string name = "headless:" + SizeName(width, height);
  // A screen that already has this size is kept open.
  if (GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height) return;
  pelk::testing::Pump();
  ui::CloseScreen();
  ASSERT_TRUE(pelk::testing::OpenTestScreen(name)) << name;
}

bool ViewArea(void* skin, const skin_ids::SkinWindowIds& main, RECT* area) {
  SkinnedWindow window(skin, main);
  if (window.code() != QVS_OK) return false;
  window.Place(RECT{});
  RECT client{};
  if (qvsGetElementClientPos(window.hwnd(), nullptr, L"online/mainpanel", &client, nullptr, 0) != QVS_OK)
    return false;
  // Converts the rectangle's two corners from client to screen coordinates.
  MapWindowPoints(window.hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  *area = client;
  return true;
}

}  // namespace cashier::skin_tests
