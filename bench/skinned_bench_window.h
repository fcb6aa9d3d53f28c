// Benchmarks of skinned windows: a skin document written to a temporary file,
// loaded through the window manager, and a window skinned with one of its
// window skins.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_clock.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "testing/ui/ui_testing.h"

namespace skin_bench {

// Opens the headless screen with the fonts of fontsConf, registers a plain
// window class (DefWindowProcW) of that name for the bench's windows and
// starts the engine; false when the screen or the engine does not start.
inline bool StartSkinBench(const char* fontsConf, const wchar_t* className) {
  setenv("FONTCONFIG_FILE", fontsConf, 1);
  if (!pelk::testing::OpenTestScreen()) return false;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
  return g_qvsWndMang.GlobalInit() == QVS_OK;
}

// Loads the document, written for the time of loading into the temporary
// folder under fileName (beside the pictures it names), as a skin set; null
// when it does not load.
inline CQVSSet* LoadSkinDocument(const std::string& document, const char* fileName) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / fileName;
  std::ofstream(file) << document;
  CQVSSet* set = nullptr;
  const int code = g_qvsWndMang.LoadSkin(file.wstring().c_str(), 0, &set, nullptr);
  std::filesystem::remove(file);
  return code == QVS_OK ? set : nullptr;
}

// Skins the window with the set's window skin of that name (control type 45)
// and runs the posted updates; null with a line on stderr when it fails.
inline CQVSWndPxy* SkinBenchWindow(CQVSSet* set, HWND hwnd, const wchar_t* skinName) {
  CQVSWndPxy* control = nullptr;
  const int code =
      g_qvsWndMang.__SkinWindow(set, hwnd, nullptr, skinName, 45, nullptr, FALSE, FALSE, nullptr, &control);
  if (code != QVS_OK || !control) {
    std::fprintf(stderr, "skinning failed: %d\n", code);
    return nullptr;
  }
  pelk::testing::Pump();
  return control;
}

// Makes a control's window at (0, 0) of the given size from the skin window
// `name` (its proxy id too); false with a line on stderr.
template <class Control>
bool CreateBenchCtrl(Control& control, CQVSSet* set, const wchar_t* name, int width, int height, const char* what) {
  const RECT rect{0, 0, width, height};
  if (control.Create(set, name, name, L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr) == QVS_OK) return true;
  std::fprintf(stderr, "the %s was not created\n", what);
  return false;
}

// Pages a control's vertical bar down `pages` times, back to the top once
// the end is reached, each page pumped so that it is drawn and presented
// before the next; the seconds it took. `scroll(code)` scrolls the bar.
template <class Control, class Scroll>
double ScrollPages(Control& control, int pages, Scroll scroll) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < pages; ++n) {
    const int before = control.GetBar(1).si.nPos;
    scroll(SB_PAGEDOWN);
    if (control.GetBar(1).si.nPos == before) scroll(SB_TOP);
    pelk::testing::Pump();
  }
  return bench_clock::Seconds(start);
}

}  // namespace skin_bench
