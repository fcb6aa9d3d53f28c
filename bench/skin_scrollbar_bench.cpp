// Scrolling a list box of 1,000 items a page at a time (SB_PAGEDOWN), with
// skinned bars (the bar's numbers in the engine's state, the bar redrawn
// through the proxy from the skin's elements, the list repainted) beside the
// same list box with the layer's own bars. A third, skinned but keeping the
// layer's bars, tells the skinned frame's share from the bars'. All sit on
// one screen and take turns round by round. Prints the times and the ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "bench/skinned_bench_window.h"
#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/scrollbar.h"
#include "skin/window/scrollbar/scrollbar_hooks.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_mang.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kItems = 1000;
constexpr int kPages = 400, kRound = 20;

std::string Part(const std::string& part, const char* colour) {
  return "<rect ctlpart=\"" + part +
         "\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"" + colour +
         "\" disparea=\"nc\"/>";
}

// A list box skin: a one-pixel frame and a vertical bar of back, arrows and thumb.
std::string SkinDocument() {
  return "<theme><manifest/><dswindow><window name=\"list\" type=\"listbox\">"
         "<property bkcolor=\"RGB(255,255,255)\" borderleft=\"1\" bordertop=\"1\" borderright=\"1\" "
         "borderbottom=\"1\" ncleft=\"1\" nctop=\"1\" ncright=\"1\" ncbottom=\"1\" vscroll=\"true\" "
         "enablevscroll=\"true\"/>"
         "<rect left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(40,40,40)\" disparea=\"nc\"/>"
         "<group ctlpart=\"vscroll\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" "
         "disparea=\"nc\">" +
         Part("vscback", "RGB(220,220,220)") + Part("vscarrowup", "RGB(0,120,0)") +
         Part("vscarrowdown", "RGB(0,0,160)") + Part("vscthumb", "RGB(200,0,0)") +
         "</group></window></dswindow></theme>";
}

HWND MakeList(HWND parent, int x) {
  HWND list = CreateWindowExW(0, L"ListBox", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, x, 10,
                              220, 400, parent, nullptr, nullptr, nullptr);
  for (int i = 0; i < kItems; ++i) {
    const std::wstring text = L"Item number " + std::to_wstring(i);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return list;
}

using bench_clock::Seconds;

// kRound pages down (back to the top at the end), each painted before the next.
double PageRound(HWND list) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kRound; ++n) {
    const int before = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    if (SendMessageW(list, LB_GETTOPINDEX, 0, 0) == before) SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
    pelk::testing::Pump();
  }
  return Seconds(start);
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsScrollBarBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_scrollbar_bench.xml");
  if (set == nullptr) return 1;

  HWND parent = CreateWindowExW(0, L"QvsScrollBarBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, 720, 420, nullptr,
                                nullptr, nullptr, nullptr);
  HWND skinned = MakeList(parent, 10);
  HWND skinOnly = MakeList(parent, 250);
  HWND plain = MakeList(parent, 490);
  auto skin = [&](HWND list) {
    return g_qvsWndMang.__SkinWindow(set, list, nullptr, L"list", 67, nullptr, FALSE, FALSE, nullptr,
                                     nullptr) == QVS_OK;
  };
  // The second list box is skinned while the function table is out, so it
  // keeps the layer's bars: it shows what the skinned frame costs by itself.
  if (!skin(skinned) || SBGetState(skinned) == nullptr) {
    std::fprintf(stderr, "the list box got no skinned bars\n");
    return 1;
  }
  QvsDetachScrollBarHooks();
  const bool skinnedFrame = skin(skinOnly);
  QvsAttachScrollBarHooks();
  if (!skinnedFrame || SBGetState(skinOnly) != nullptr) return 1;
  pelk::testing::Pump();

  double times[3] = {};
  const HWND lists[3] = {skinned, skinOnly, plain};
  for (int pass = 0; pass < 2; ++pass) {  // the first warms fonts and images up
    for (double& t : times) t = 0;
    for (int done = 0; done < kPages; done += kRound)
      for (int i = 0; i < 3; ++i) times[i] += PageRound(lists[i]);
  }
  std::printf("%d pages down a list box of %d items\n", kPages, kItems);
  const char* const names[3] = {"skinned bars (state, proxy redraw, list repaint)",
                                "skinned list box, the layer's bars            ",
                                "the layer's own bars, no skin                 "};
  for (int i = 0; i < 3; ++i)
    std::printf("%s: %.3f ms (%.3f ms a page)\n", names[i], times[i] * 1e3, times[i] * 1e3 / kPages);
  std::printf("ratio: %.2fx (aim: within 2x); the skinned frame alone: %.2fx\n", times[0] / times[2],
              times[1] / times[2]);

  DestroyWindow(parent);
  pelk::testing::Pump();
  g_qvsWndMang.GlobalCleanup();
  return 0;
}
