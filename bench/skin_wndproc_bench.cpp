// 100,000 mouse moves over a skinned window of 100 elements, sent to the
// window so that they pass its subclass procedure, its panel and its window
// data into the proxy's hover pass; beside them the same moves sent to a plain
// window whose procedure hit-tests the same 100 rectangles. Only the sends are
// timed: the redraws the hover pass queues run between rounds, outside the
// clock. Prints both times and their ratio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/skinned_bench_window.h"
#include "platform/ui/window.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kColumns = 10, kRows = 10, kCell = 30, kSide = 24;
constexpr int kMoves = 100000, kRound = 500;

RECT CellRect(int i) {
  const int x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
  return RECT{x, y, x + kSide, y + kSide};
}

std::string SkinDocument() {
  std::string s =
      "<theme><manifest/><dswindow><window name=\"grid\"><property bkcolor=\"RGB(255,255,255)\"/>";
  for (int i = 0; i < kColumns * kRows; ++i) {
    const RECT r = CellRect(i);
    s += "<rect id=\"e" + std::to_string(i) + "\" left=\"" + std::to_string(r.left) + "\" top=\"" +
         std::to_string(r.top) + "\" width=\"" + std::to_string(kSide) + "\" height=\"" +
         std::to_string(kSide) + "\" bkcolor=\"RGB(0,0,200)\"/>";
  }
  return s + "</window></dswindow></theme>";
}

// The plain window's whole answer to a move: which rectangle is under it.
std::vector<RECT> g_cells;
int g_lastHit = -1;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int hit = -1;
    for (size_t i = 0; i < g_cells.size(); ++i)
      if (PtInRect(&g_cells[i], p)) {
        hit = static_cast<int>(i);
        break;
      }
    g_lastHit = hit;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeWindow(const wchar_t* className) {
  return CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, kColumns * kCell, kRows * kCell,
                         nullptr, nullptr, nullptr, nullptr);
}

// The moves visit every cell and the gaps between them.
LPARAM MoveAt(int n) {
  const int x = (n * 7) % (kColumns * kCell), y = ((n / 43) * 11) % (kRows * kCell);
  return MAKELPARAM(x, y);
}

double TimeRound(HWND hwnd, int first) {
  const auto start = std::chrono::steady_clock::now();
  for (int n = first; n < first + kRound; ++n) SendMessageW(hwnd, WM_MOUSEMOVE, 0, MoveAt(n));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pelk::testing::Pump();
  return seconds;
}

// The two windows take turns round by round, so that a load arriving on the
// shared machine meanwhile weighs on both sides of the ratio alike.
void TimeMoves(HWND skinned, HWND plain, double* skinnedSeconds, double* plainSeconds) {
  *skinnedSeconds = *plainSeconds = 0;
  for (int done = 0; done < kMoves; done += kRound) {
    *skinnedSeconds += TimeRound(skinned, done);
    *plainSeconds += TimeRound(plain, done);
  }
}

}  // namespace

int main() {
  if (!pelk::testing::OpenTestScreen()) return 1;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = L"QvsWndProcBenchPlain";
  RegisterClassExW(&wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"QvsWndProcBenchSkinned";
  RegisterClassExW(&wc);
  for (int i = 0; i < kColumns * kRows; ++i) g_cells.push_back(CellRect(i));

  if (g_qvsWndMang.GlobalInit() != QVS_OK) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_wndproc_bench.xml");
  if (set == nullptr) return 1;

  HWND skinned = MakeWindow(L"QvsWndProcBenchSkinned");
  CQVSWndPxy* control = skin_bench::SkinBenchWindow(set, skinned, L"grid");
  if (control == nullptr) return 1;
  HWND plain = MakeWindow(L"QvsWndProcBenchPlain");

  double skinnedSeconds = 0, plainSeconds = 0;
  TimeMoves(skinned, plain, &skinnedSeconds, &plainSeconds);  // warm-up: every state the moves reach
  TimeMoves(skinned, plain, &skinnedSeconds, &plainSeconds);
  std::printf("%d mouse moves over %d elements\n", kMoves, kColumns * kRows);
  std::printf("skinned (subclass procedure, panel, hover pass): %.3f ms (%.2f us a move)\n",
              skinnedSeconds * 1e3, skinnedSeconds * 1e6 / kMoves);
  std::printf("plain procedure hit-testing %d rectangles:      %.3f ms (%.2f us a move)\n", kColumns * kRows,
              plainSeconds * 1e3, plainSeconds * 1e6 / kMoves);
  std::printf("ratio: %.2fx (aim: within 3x)\n", skinnedSeconds / plainSeconds);

  DestroyWindow(plain);
  DestroyWindow(skinned);
  pelk::testing::Pump();
  g_qvsWndMang.GlobalCleanup();
  return 0;
}
