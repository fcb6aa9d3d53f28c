/*
 * Builds the till's skin from its sources, loads it and shows single skin windows for a picture.
 * PackTillSkin writes the two packages under a program folder, and LoadTillSkin reads them back
 * from the same paths. ShowSkinWindow puts a skin on a plain window, whose procedure appends each
 * WM_COMMAND to the shared HeardCommands list, and SaveWindowPng stores the picture.
 * SkinPreviewTest runs these steps for each test, starting the engine before the load and
 * destroying its windows before the engine is cleaned up.
 */
#include "cashier/tests/skin_preview.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cashier/skin_ids/skin_documents.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skinpack/package_writer.h"
#include "cashier/skinpack/source_check.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace cashier::testing {
namespace {

namespace fs = std::filesystem;

// The build names the sources and the fonts the window layer maps to.
#ifndef CASHIER_SKIN_SOURCE_DIR
#error "CASHIER_SKIN_SOURCE_DIR names cashier/skin"
#endif
#ifndef CASHIER_PREVIEW_FONTS_CONF
#error "CASHIER_PREVIEW_FONTS_CONF names the test fonts' configuration"
#endif

std::string Narrow(const wchar_t* text) { return win::NativePath(text); }

// The bytes of a file; false when it cannot be read.
bool ReadFile(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Every skin document and picture under a source folder, as the build packs
// them: paths relative to the folder, folders joined by '/'.
std::string CollectParts(const fs::path& folder, std::vector<skinpack::PackagePart>* parts) {
  // Receives a failure to open the folder. The iterator then equals the end, the loop is skipped
  // and the message comes from the return below it.
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    // The extension must match exactly, in lower case; other files stay out of the package.
    if (!entry.is_regular_file() || (path.extension() != ".xml" && path.extension() != ".png")) continue;
    skinpack::PackagePart part{fs::relative(path, folder).generic_string(), {}};
    if (!ReadFile(path, &part.bytes)) return "cannot read " + path.string();
    parts->push_back(std::move(part));
  }
  return error ? "cannot list " + folder.string() + ": " + error.message() : std::string();
}

// Used for both writing and loading, so the two cannot disagree about where a package lies.
std::string PackagePath(const std::string& programFolder, const wchar_t* package) {
  return programFolder + "/" + Narrow(skin_ids::kSkinFolder) + "/" + Narrow(package);
}

INT_PTR CALLBACK PreviewDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) HeardCommands().push_back(HeardCommand{hwnd, wParam});
  // TRUE for WM_INITDIALOG lets the system set the initial focus, and for WM_COMMAND it marks the
  // message as handled. Everything else gets the default dialog handling.
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

LRESULT CALLBACK PreviewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) HeardCommands().push_back(HeardCommand{hwnd, wParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr wchar_t kPlainClass[] = L"CashierSkinPreview";

// Skin kinds other than the dialog all get the same pop-up window. Its 400x300 size, like the
// dialog's 200x150 template units, lasts only until the skin or the caller sets another.
HWND MakePlainWindow(int kind) {
  if (kind == skin_ids::kKindDialog) {
    ui::DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{0, 0, 200, 150},
                                      L"Preview");
    builder.Font(9, L"MS Shell Dlg");
    // Held in a local so that the template's memory is valid throughout the call below.
    const std::vector<BYTE> bytes = builder.Bytes();
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                      PreviewDialogProc, 0);
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PreviewWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kPlainClass;
  RegisterClassExW(&wc);  // fails harmlessly once registered
  return CreateWindowExW(0, kPlainClass, L"Preview", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// One list for both window procedures and the tests. It lives as long as the process, so
// SkinPreviewTest::SetUp empties it between tests.
std::vector<HeardCommand>& HeardCommands() {
  static std::vector<HeardCommand> heard;
  return heard;
}

bool Heard(HWND window, int commandId) {
  for (const HeardCommand& command : HeardCommands())
    if (command.window == window && LOWORD(command.wParam) == commandId) return true;
  return false;
}

std::string SkinSourceFolder() { return CASHIER_SKIN_SOURCE_DIR; }

// Stops at the first problem. A package is written only after all its documents have passed the
// check, but the first package may already be on disk when the second one fails.
std::string PackTillSkin(const std::string& programFolder) {
  const fs::path sources(SkinSourceFolder());
  std::error_code error;
  fs::create_directories(fs::path(programFolder) / Narrow(skin_ids::kSkinFolder), error);
  if (error) return "cannot make the skin folder: " + error.message();
  const struct {
    const char* folder;
    const wchar_t* package;
  } packages[] = {{"pelkcashier", skin_ids::kCashierPackage}, {"qqstyle", skin_ids::kStylePackage}};
  for (const auto& package : packages) {
    std::vector<skinpack::PackagePart> parts;
    std::string problem = CollectParts(sources / package.folder, &parts);
    if (!problem.empty()) return problem;
    for (const skinpack::PackagePart& part : parts) {
      // Pictures are packed without a check.
      if (fs::path(part.path).extension() != ".xml") continue;
      problem = skinpack::CheckSkinDocument((sources / package.folder / part.path).string(), part.bytes);
      if (!problem.empty()) return problem;
    }
    if (!skinpack::WritePackage(PackagePath(programFolder, package.package), parts, &problem)) return problem;
  }
  return {};
}

// Any failing call gives null, even when the main document had opened, so a caller never works
// with a partly loaded skin.
void* LoadTillSkin(const std::string& programFolder, std::string* error) {
  const std::wstring cashierPath = win::WidePath(PackagePath(programFolder, skin_ids::kCashierPackage));
  const std::wstring stylePath = win::WidePath(PackagePath(programFolder, skin_ids::kStylePackage));
  void* skin = nullptr;
  auto failed = [&](const wchar_t* document, int code) {
    if (error) *error = Narrow(document) + " did not load: result " + std::to_string(code);
    return nullptr;
  };
  int code = qvsLoadSkin(cashierPath.c_str(), 1, &skin, skin_ids::kCashierMainDocument);
  if (code != QVS_OK) return failed(skin_ids::kCashierMainDocument, code);
  for (const wchar_t* document : skin_ids::kCashierDocuments) {
    if ((code = qvsAddSkinResource(skin, cashierPath.c_str(), 1, document)) != QVS_OK)
      return failed(document, code);
  }
  code = qvsAddSkinResource(skin, stylePath.c_str(), 1, skin_ids::kStyleDocument);
  if (code != QVS_OK) return failed(skin_ids::kStyleDocument, code);
  return skin;
}

void Settle() {
  // Four rounds of Advance(60) make 240 in all. Pumping before each one lets a timer started by a
  // handled message come due in a later round, and the last Pump handles what the final Advance
  // left queued.
  for (int i = 0; i < 4; ++i) {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
  }
  pelk::testing::Pump();
}

// The skin is applied before the size is set, so a requested size replaces the one the skin gave.
// On success the caller owns the window and must destroy it.
HWND ShowSkinWindow(void* skin, const wchar_t* name, int kind, int width, int height, std::string* error) {
  HWND hwnd = MakePlainWindow(kind);
  if (hwnd == nullptr) {
    if (error) *error = "cannot create the plain window";
    return nullptr;
  }
  const int code = qvsSkinWindow(skin, hwnd, static_cast<QVS_CTLTYPE>(kind), name, 0, 0);
  if (code != QVS_OK) {
    if (error) *error = Narrow(name) + " did not skin: result " + std::to_string(code);
    // The caller gets null and could not destroy the window itself.
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Both measures must be positive: 800 x 0 leaves the skin's own size, just as 0 x 0 does.
  if (width > 0 && height > 0) SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOW);
  Settle();
  return hwnd;
}

std::string SaveWindowPng(HWND hwnd, const std::string& path, std::string* written) {
  fs::path target(path);
  if (target.extension() != ".png") {
    const char* shots = std::getenv("PELK_SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set.
    const fs::path folder = shots != nullptr && *shots != '\0' ? fs::path(shots) : fs::temp_directory_path();
    std::error_code error;
    fs::create_directories(folder, error);
    // The extension is appended, not replaced, so a name containing a dot is kept whole: "a.b"
    // becomes "a.b.png".
    target = folder / (path + ".png");
  }
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(hwnd);
  if (image.width == 0) return "cannot capture the window";
  std::string problem;
  if (!image.SavePng(target.string(), &problem)) return problem.empty() ? "cannot write " + target.string() : problem;
  if (written) *written = target.string();
  return {};
}

void SkinPreviewTest::SetUpTestSuite() {
  // Only the fonts the window layer maps to, so text measures as in the till's tests.
  setenv("FONTCONFIG_FILE", CASHIER_PREVIEW_FONTS_CONF, 1);
  ASSERT_TRUE(pelk::testing::OpenTestScreen());
}

void SkinPreviewTest::SetUp() {
  // Messages left from the previous test are delivered first, so the commands they cause are
  // cleared with the rest.
  pelk::testing::Pump();
  HeardCommands().clear();
  ASSERT_EQ(qvsInit(), QVS_OK);
  // The folder is a member of the fixture, so each test packs and loads afresh.
  const std::string packed = PackTillSkin(folder.NativePath());
  ASSERT_EQ(packed, "");
  std::string error;
  skin = LoadTillSkin(folder.NativePath(), &error);
  ASSERT_NE(skin, nullptr) << error;
}

void SkinPreviewTest::TearDown() {
  for (HWND hwnd : shown_)
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  shown_.clear();
  pelk::testing::Pump();
  qvsCleanup();
  pelk::testing::Pump();
}

HWND SkinPreviewTest::Preview(const wchar_t* name, int kind, int width, int height) {
  std::string error;
  HWND hwnd = ShowSkinWindow(skin, name, kind, width, height, &error);
  EXPECT_NE(hwnd, nullptr) << error;
  if (hwnd == nullptr) return nullptr;
  // Recorded before the picture is taken, so TearDown destroys the window even if saving fails.
  shown_.push_back(hwnd);
  RECT rect{};
  // Measured instead of taken from the arguments, which are 0 x 0 when the skin chooses the size;
  // the picture's name then still carries real numbers.
  GetWindowRect(hwnd, &rect);
  const std::string shot =
      Narrow(name) + "-" + std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
  std::string written;
  const std::string problem = SaveWindowPng(hwnd, shot, &written);
  EXPECT_EQ(problem, "");
  if (problem.empty()) std::printf("preview: %s\n", written.c_str());
  return hwnd;
}

}  // namespace cashier::testing
