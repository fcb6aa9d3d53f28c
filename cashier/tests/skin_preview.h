// A look at the till's skin before the till's windows exist: the documents
// packed from their sources (cashier/skin) into a program folder, loaded in
// the till's order, and one skin window skinned by name on a plain window of
// its kind on the headless screen, its picture saved as a PNG.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/windows_ui.h"
#include "testing/temp_program_folder.h"

namespace cashier::testing {

// The folder of the skin sources: "<repository>/cashier/skin".
std::string SkinSourceFolder();

// Packs "pelkcashier.db" and "qqstyle.db" from the sources into
// "<programFolder>/skin" as the build does (every *.xml and *.png of
// cashier/skin/pelkcashier and cashier/skin/qqstyle), each document checked
// first. Empty on success, else what went wrong ("<file>:<line>: <what>"
// for a broken document).
std::string PackTillSkin(const std::string& programFolder);

// Loads the packages of "<programFolder>/skin" in the till's order: the main
// document opens the skin, the area documents and the style are added to it.
// The skin, or null with *error naming the document and the result code.
void* LoadTillSkin(const std::string& programFolder, std::string* error);

// A plain window of the kind (kKindDialog: a dialog from an empty template;
// otherwise a pop-up window) skinned as `name`, at (0, 0), width x height
// (0 x 0: the size the skin gives), shown and settled. Null with *error.
HWND ShowSkinWindow(void* skin, const wchar_t* name, int kind, int width, int height, std::string* error);

// The WM_COMMAND messages the windows of ShowSkinWindow heard, in order:
// (window, wParam). Tests clear it as they need.
struct HeardCommand {
  HWND window;
  WPARAM wParam;
};
std::vector<HeardCommand>& HeardCommands();
// Whether a window heard the command id (any notification code).
bool Heard(HWND window, int commandId);

// Settles a shown window: posted updates, timers due within a few frames.
void Settle();

// Writes the window's picture: to `path` when it is a path ending in ".png",
// else as "<path>.png" into the folder PELK_SCREENSHOT_DIR names, or into the
// system's temporary folder when that is not set. Empty on success, else what
// went wrong; the full path written goes to *written.
std::string SaveWindowPng(HWND hwnd, const std::string& path, std::string* written = nullptr);

// A test with the engine started and the till's skin loaded from the sources
// into a fresh program folder; the windows it shows are destroyed after it.
class SkinPreviewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Skins a window as `name` and keeps its picture as "<name>-<w>x<h>.png";
  // the window, or null after a failed expectation.
  HWND Preview(const wchar_t* name, int kind, int width = 0, int height = 0);

  pelk::testing::TempProgramFolder folder;
  void* skin = nullptr;

 private:
  std::vector<HWND> shown_;
};

}  // namespace cashier::testing
