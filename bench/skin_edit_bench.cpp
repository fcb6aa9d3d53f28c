// Typing 1,000 characters at the end of a 10,000-line text in the engine's
// edit window, each key (WM_CHAR) taken to its presented frame (the buffer
// changed, the rows from the caret's line redrawn over the skin, the caret
// moved, the screen presented), beside raw cairo and Pango drawing the
// visible lines once per key into a surface of the same size. Prints both
// times and the ratio.
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kLines = 10000, kKeys = 1000;
constexpr int kWidth = 400, kHeight = 300, kEditId = 101;

std::string SkinDocument() {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  return "<theme><manifest/><dsfont><font id=\"f\" fontface=\"DejaVu Sans\" fontsize=\"9\"/></dsfont><dswindow>"
         "<window name=\"edit\" type=\"edit\"><property bkcolor=\"RGB(255,255,255)\" txtcolor=\"RGB(0,0,0)\" "
         "font=\"f\" borderleft=\"2\" bordertop=\"2\" borderright=\"2\" borderbottom=\"2\"/>"
         "<editinfo multiline=\"true\"/>" +
         part("hscroll") + part("vscroll") +
         "</window><window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>"
         "</dswindow></theme>";
}

using bench_clock::Seconds;

wchar_t Typed(int n) { return n % 6 == 5 ? L' ' : static_cast<wchar_t>(L'a' + n % 26); }

// kKeys characters typed at the caret, each drawn and presented before the next.
double TypeKeys(HWND edit) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kKeys; ++n) {
    SendMessageW(edit, WM_CHAR, Typed(n), 0);
    pelk::testing::Pump();
  }
  return Seconds(start);
}

// The same frames with cairo and Pango: the background, then the visible
// lines, the last one growing by a character a key.
double RawKeys(const std::vector<std::string>& lines, int shown, int lineHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  PangoLayout* layout = raw.layout();
  std::string last;
  const int first = std::max(0, static_cast<int>(lines.size()) - shown);
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kKeys; ++n) {
    last += static_cast<char>(Typed(n));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
      const std::string& text = i + 1 == static_cast<int>(lines.size()) ? last : lines[static_cast<size_t>(i)];
      pango_layout_set_text(layout, text.c_str(), -1);
      cairo_move_to(cr, 4, (i - first) * lineHeight + 2);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(raw.surface());
  }
  return Seconds(start);
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsEditBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_edit_bench.xml");
  if (set == nullptr) return 1;
  HWND host = CreateWindowExW(0, L"QvsEditBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20, kHeight + 20,
                              nullptr, nullptr, nullptr, nullptr);
  CQVSEditCtrl edit(set);
  const RECT rect{0, 0, kWidth, kHeight};
  if (edit.Create(set, L"edit", L"edit", L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId))) != QVS_OK) {
    std::fprintf(stderr, "the edit window was not created\n");
    return 1;
  }
  std::wstring text;
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) {
    const std::string line = "line " + std::to_string(i) + " of the text typed into";
    lines.push_back(line);
    text += std::wstring(line.begin(), line.end()) + L"\r\n";
  }
  lines.emplace_back();  // the caret's empty last line
  HWND hwnd = edit.GetHwnd();
  SetWindowTextW(hwnd, text.c_str());
  SetFocus(hwnd);
  pelk::testing::Pump();
  pelk::testing::Advance(60);
  pelk::testing::Pump();
  const int shown = edit.GetScreenLines();
  if (edit.GetLineCount() != kLines + 1 || edit.GetCaret().y != kLines || shown <= 0) {
    std::fprintf(stderr, "the edit has %d lines, the caret on line %d, %d lines shown\n", edit.GetLineCount(),
                 static_cast<int>(edit.GetCaret().y), shown);
    return 1;
  }
  double control = 0, raw = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the first warms fonts up
    control = TypeKeys(hwnd);
    raw = RawKeys(lines, shown, edit.GetLineHeight());
  }
  if (edit.GetLineLength(kLines) != 2 * kKeys) {
    std::fprintf(stderr, "the last line holds %d characters\n", edit.GetLineLength(kLines));
    return 1;
  }
  std::printf("%d characters typed at the end of %d lines, %d lines shown\n", kKeys, kLines, shown);
  bench_clock::PrintAgainstRaw("edit window (WM_CHAR, buffer, rows redrawn, caret, present)", control, "raw cairo and Pango, the visible lines once a key", raw, kKeys, "key", 2);
  DestroyWindow(hwnd);
  DestroyWindow(host);
  pelk::testing::Pump();
  g_qvsWndMang.GlobalCleanup();
  return 0;
}
