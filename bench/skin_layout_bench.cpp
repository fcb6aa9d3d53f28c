// Re-laying out a 1,000-element instance tree after its window is resized,
// beside a plain loop computing the same rectangles from arrays in the same
// program. Free layout: 33 anchor chains 30 deep (each element relative to the
// next one on two, three or four sides, so the order must be worked out) and
// ten loose elements; stacking layout: 100 runs of ten elements of one
// "index"; a multi-line linear layout (horzlr) and a flowing grid layout of
// 1,000 children each. Setup checks that both sides computed the same
// rectangles. Both sides are timed by the wall clock around the layout alone,
// in interleaved repetitions; prints each pair's ratio against its aim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "platform/ui/window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kChains = 33, kDepth = 30, kLoose = 10;
constexpr int kRuns = 100, kRunLength = 10;
constexpr int kLayoutChildren = 1000;
constexpr int kSpace = 2, kCellWidth = 8, kCellHeight = 6;
constexpr int kWidths[2] = {640, 800};
constexpr int kHeights[2] = {480, 600};

std::wstring Name(int chain, int i) { return L"c" + std::to_wstring(chain) + L"e" + std::to_wstring(i); }

// Element i of a chain is relative to element i + 1; the last is relative to the
// window's bottom edge. Chain c uses 2 + c % 3 sides.
std::wstring FreeDocument() {
  std::wstring s = L"<theme><manifest/><dswindow><window name=\"free\">";
  for (int c = 0; c < kChains; ++c) {
    const int sides = 2 + c % 3;
    for (int i = 0; i < kDepth; ++i) {
      s += L"<rect id=\"" + Name(c, i) + L"\" name=\"" + Name(c, i) + L"\" ";
      if (i == kDepth - 1) {
        s += L"left=\"" + std::to_wstring(3 * c) + L"\" horzalign=\"undef\" top=\"bottom,-" +
             std::to_wstring(8 * (c + 1)) + L"\" width=\"8\" height=\"6\"/>";
        continue;
      }
      const std::wstring next = Name(c, i + 1);
      s += L"left=\"" + next + L":right,1\" top=\"" + next + L":top,0\"";
      s += sides >= 3 ? L" right=\"" + next + L":right,9\"" : L" width=\"8\"";
      s += sides == 4 ? L" bottom=\"" + next + L":bottom,0\"" : L" height=\"6\"";
      s += L"/>";
    }
  }
  for (int i = 0; i < kLoose; ++i)
    s += L"<rect id=\"loose" + std::to_wstring(i) + L"\" left=\"right,-" + std::to_wstring(20 * (i + 1)) +
         L"\" top=\"" + std::to_wstring(10 * i) + L"\" width=\"12\" height=\"8\"/>";
  return s + L"</window></dswindow></theme>";
}

// Runs of one "index" lie left to right from the window's left edge; without
// a written side or alignment each member starts at the previous one's right.
std::wstring StackDocument() {
  std::wstring s = L"<theme><manifest/><dswindow><window name=\"stack\"><property layout=\"horzlr\"/>";
  for (int r = 0; r < kRuns; ++r)
    for (int i = 0; i < kRunLength; ++i)
      s += L"<rect index=\"" + std::to_wstring(r) + L"\" horzalign=\"undef\" top=\"bottom,-" +
           std::to_wstring(4 * (r + 1)) + L"\" width=\"" + std::to_wstring(5 + i) + L"\" height=\"4\"/>";
  return s + L"</window></dswindow></theme>";
}

// The same rectangles from arrays: element k of the flat arrays is relative to
// anchor[k] (or -1), in an order where every anchor comes first.
struct FreeArrays {
  std::vector<int> order, anchor, sides, rootLeft, rootBottomOffset, rootWidth, rootHeight;
  std::vector<RECT> out;

  FreeArrays() {
    for (int c = 0; c < kChains; ++c) {
      for (int i = kDepth - 1; i >= 0; --i) {
        const int k = static_cast<int>(anchor.size());
        order.push_back(k);
        anchor.push_back(i == kDepth - 1 ? -1 : k - 1);
        sides.push_back(2 + c % 3);
        rootLeft.push_back(3 * c);
        rootBottomOffset.push_back(-8 * (c + 1));
        rootWidth.push_back(8);
        rootHeight.push_back(6);
      }
    }
    for (int i = 0; i < kLoose; ++i) {
      order.push_back(static_cast<int>(anchor.size()));
      anchor.push_back(-2);  // measured from the right edge
      sides.push_back(0);
      rootLeft.push_back(-20 * (i + 1));
      rootBottomOffset.push_back(10 * i);
      rootWidth.push_back(12);
      rootHeight.push_back(8);
    }
    out.resize(anchor.size());
  }
  void Compute(int width, int height) {
    for (int k : order) {
      RECT& r = out[k];
      const int a = anchor[k];
      if (a == -1) {
        r.left = rootLeft[k];
        r.top = height + rootBottomOffset[k];
        r.right = r.left + rootWidth[k];
        r.bottom = r.top + rootHeight[k];
      } else if (a == -2) {
        r.left = width + rootLeft[k];
        r.top = rootBottomOffset[k];
        r.right = r.left + rootWidth[k];
        r.bottom = r.top + rootHeight[k];
      } else {
        const RECT& p = out[a];
        r.left = p.right + 1;
        r.top = p.top;
        r.right = sides[k] >= 3 ? p.right + 9 : r.left + 8;
        r.bottom = sides[k] == 4 ? p.bottom : r.top + 6;
      }
    }
  }
};

struct StackArrays {
  std::vector<int> index, width, bottomOffset;
  std::vector<RECT> out;
  StackArrays() {
    for (int r = 0; r < kRuns; ++r)
      for (int i = 0; i < kRunLength; ++i) {
        index.push_back(r);
        width.push_back(5 + i);
        bottomOffset.push_back(-4 * (r + 1));
      }
    out.resize(index.size());
  }
  void Compute(int /*width*/, int height) {
    int previous = -1, chain = 0;
    for (size_t k = 0; k < index.size(); ++k) {
      RECT& r = out[k];
      r.left = index[k] == previous ? chain : 0;
      previous = index[k];
      r.top = height + bottomOffset[k];
      r.right = r.left + width[k];
      r.bottom = r.top + 4;
      chain = r.right;
    }
  }
};

// A layout filling the window with 1,000 children: a horzlr row with
// "multiline" (widths 5 to 14, height 4) or a flowing grid (8 by 6 cells).
int LineChildWidth(int k) { return 5 + k % 10; }
std::wstring LayoutDocument(bool grid) {
  std::wstring s = L"<theme><manifest/><dswindow><window name=\"layout\">";
  s += grid ? L"<gridlayout itemwidth=\"" + std::to_wstring(kCellWidth) + L"\" itemheight=\"" +
                  std::to_wstring(kCellHeight) + L"\" columnSpace=\"" + std::to_wstring(kSpace) +
                  L"\" rowSpace=\"" + std::to_wstring(kSpace) + L"\""
            : L"<linelearlayout layout=\"horzlr\" multiline=\"true\" space=\"" + std::to_wstring(kSpace) +
                  L"\"";
  s +=
      L" id=\"lay\" name=\"lay\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\">";
  for (int k = 0; k < kLayoutChildren; ++k)
    s += grid ? L"<rect/>" : L"<rect width=\"" + std::to_wstring(LineChildWidth(k)) + L"\" height=\"4\"/>";
  return s + (grid ? L"</gridlayout>" : L"</linelearlayout>") + L"</window></dswindow></theme>";
}

// The same lines from an array of widths: a child that passes the right
// edge starts a new line below the lowest so far, but a line takes at least
// two children.
struct LineArrays {
  std::vector<int> width;
  std::vector<RECT> out;
  LineArrays() {
    for (int k = 0; k < kLayoutChildren; ++k) width.push_back(LineChildWidth(k));
    out.resize(width.size());
  }
  void Compute(int areaWidth, int /*height*/) {
    int x = 0, y = 0, lowest = 0, onLine = 0;
    for (size_t k = 0; k < width.size(); ++k) {
      RECT& r = out[k];
      if (onLine >= 2 && x + width[k] > areaWidth) {
        x = 0;
        y = lowest + kSpace;
        onLine = 0;
      }
      r = RECT{x, y, x + width[k], y + 4};
      ++onLine;
      lowest = std::max(lowest, static_cast<int>(r.bottom));
      x = r.right + kSpace;
    }
  }
};

struct GridArrays {
  std::vector<RECT> out = std::vector<RECT>(kLayoutChildren);
  void Compute(int areaWidth, int /*height*/) {
    int x = 0, y = 0;
    for (RECT& r : out) {
      r = RECT{x, y, x + kCellWidth, y + kCellHeight};
      x += kCellWidth + kSpace;
      if (x + kCellWidth > areaWidth) {
        x = 0;
        y += kCellHeight + kSpace;
      }
    }
  }
};

// A headless window bound to a Win32 proxy and the instance tree of one window skin.
class Tree {
 public:
  Tree(const std::wstring& document, const wchar_t* window) {
    static const bool screen = [] {
      if (!pelk::testing::OpenTestScreen()) return false;
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = L"QvsLayoutBench";
      RegisterClassExW(&wc);
      return true;
    }();
    if (!screen || m_set.GetTempXML()->LoadXmlText(document.c_str()) != QVS_OK) return;
    m_hwnd = CreateWindowExW(0, L"QvsLayoutBench", L"", WS_POPUP, 0, 0, kWidths[0], kHeights[0], nullptr,
                             nullptr, nullptr, nullptr);
    m_proxy = std::make_unique<CQVSWin32Pxy>(&m_set, m_hwnd, L"bench");
    m_tree = m_set.CreateCtrlInstance(m_proxy.get(), m_set.FindWindowObj(window, L'-'));
  }
  ~Tree() {
    m_proxy.reset();  // destroys the tree through the set
    if (m_hwnd) DestroyWindow(m_hwnd);
  }
  bool Ok() const { return m_tree != nullptr; }
  // The window system's share of a resize: the new size, and a first window
  // DC, on which the window layer refits the window's backing surface.
  void Resize(int width, int height) {
    SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ReleaseDC(m_hwnd, GetWindowDC(m_hwnd));
  }
  // The tree's share: every element laid out again at the current size.
  void Relayout() {
    RECT dirty{};
    m_tree->RealizeArea(nullptr, &dirty, nullptr, nullptr);
  }
  void Layout(int width, int height) {
    Resize(width, height);
    Relayout();
  }
  // The children's areas in document order: of the tree, or of a group in it.
  std::vector<RECT> Areas(const wchar_t* group = nullptr) const {
    const CQVList2* list = &m_tree->List(QVS_LIST_CHILD);
    if (group != nullptr) {
      auto* inst = dynamic_cast<CQVSDrawElementGroupInst*>(m_tree->FindInstance(group));
      if (inst == nullptr) return {};
      list = &inst->Children().List(QVS_LIST_CHILD);
    }
    std::vector<RECT> areas;
    for (CQVListNode* n = list->GetHead(); n; n = n->GetNext())
      areas.push_back(CQVSDrawElementInstPos::FromNode(n)->GetArea());
    return areas;
  }

 private:
  CQVSSet m_set;
  HWND m_hwnd = nullptr;
  std::unique_ptr<CQVSWin32Pxy> m_proxy;
  CQVSCtrlInst* m_tree = nullptr;
};

// The free arrays are in chain-reversed order: map them back to document order.
std::vector<RECT> FreeInDocumentOrder(const FreeArrays& arrays) {
  std::vector<RECT> areas;
  for (int c = 0; c < kChains; ++c)
    for (int i = 0; i < kDepth; ++i) areas.push_back(arrays.out[c * kDepth + (kDepth - 1 - i)]);
  for (int i = 0; i < kLoose; ++i) areas.push_back(arrays.out[kChains * kDepth + i]);
  return areas;
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!EqualRect(&a[i], &b[i])) {
      std::fprintf(stderr, "element %zu: tree (%ld,%ld,%ld,%ld) arrays (%ld,%ld,%ld,%ld)\n", i,
                   static_cast<long>(a[i].left), static_cast<long>(a[i].top), static_cast<long>(a[i].right),
                   static_cast<long>(a[i].bottom), static_cast<long>(b[i].left), static_cast<long>(b[i].top),
                   static_cast<long>(b[i].right), static_cast<long>(b[i].bottom));
      return false;
    }
  return true;
}

// Both layouts once at the larger size, checked against the arrays; then the
// tree laid out again at each alternate size. Only the relayout is timed: the
// resize and the first window DC after it (where the window layer allocates
// the window's new backing surface and copies the old one) are the window
// system's cost of a resize, the same with or without a skin, and stay out.
// The relayout is timed by hand around the call: pausing and resuming the
// library's timers costs about 2 us an iteration, as much as the arrays'
// whole stacking pass.
template <class Arrays>
void TreeRelayout(benchmark::State& state, const std::wstring& document, const wchar_t* window,
                  std::vector<RECT> (*expected)(const Arrays&), const wchar_t* group = nullptr) {
  Tree tree(document, window);
  Arrays arrays;
  if (!tree.Ok()) return state.SkipWithError("no tree");
  tree.Layout(kWidths[1], kHeights[1]);
  arrays.Compute(kWidths[1], kHeights[1]);
  if (!Same(tree.Areas(group), expected(arrays))) return state.SkipWithError("rectangles differ");
  int turn = 0;
  for (auto _ : state) {
    turn ^= 1;
    tree.Resize(kWidths[turn], kHeights[turn]);
    const auto start = std::chrono::steady_clock::now();
    tree.Relayout();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(arrays.out.size()));
}

// Timed as the tree is: by hand around the computation, the wall clock on
// both sides.
template <class Arrays>
void ArraysLoop(benchmark::State& state) {
  Arrays arrays;
  int turn = 0;
  for (auto _ : state) {
    turn ^= 1;
    const auto start = std::chrono::steady_clock::now();
    arrays.Compute(kWidths[turn], kHeights[turn]);
    benchmark::DoNotOptimize(arrays.out.data());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(arrays.out.size()));
}

std::vector<RECT> StackInDocumentOrder(const StackArrays& arrays) { return arrays.out; }

void BM_FreeTreeRelayout(benchmark::State& state) {
  TreeRelayout<FreeArrays>(state, FreeDocument(), L"free", FreeInDocumentOrder);
}
BENCHMARK(BM_FreeTreeRelayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArraysLoop<FreeArrays>)->Name("BM_FreeArraysLoop")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StackTreeRelayout(benchmark::State& state) {
  TreeRelayout<StackArrays>(state, StackDocument(), L"stack", StackInDocumentOrder);
}
BENCHMARK(BM_StackTreeRelayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArraysLoop<StackArrays>)
    ->Name("BM_StackArraysLoop")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

template <class Arrays>
std::vector<RECT> AsComputed(const Arrays& arrays) {
  return arrays.out;
}

void BM_LinearLayoutRelayout(benchmark::State& state) {
  TreeRelayout<LineArrays>(state, LayoutDocument(false), L"layout", AsComputed<LineArrays>, L"lay");
}
BENCHMARK(BM_LinearLayoutRelayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArraysLoop<LineArrays>)
    ->Name("BM_LinearArraysLoop")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GridLayoutRelayout(benchmark::State& state) {
  TreeRelayout<GridArrays>(state, LayoutDocument(true), L"layout", AsComputed<GridArrays>, L"lay");
}
BENCHMARK(BM_GridLayoutRelayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArraysLoop<GridArrays>)->Name("BM_GridArraysLoop")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_ratio::RunPairs(
      argc, argv,
      {{"BM_FreeTreeRelayout/manual_time", "BM_FreeArraysLoop/manual_time", 10},
       {"BM_StackTreeRelayout/manual_time", "BM_StackArraysLoop/manual_time", 10},
       {"BM_LinearLayoutRelayout/manual_time", "BM_LinearArraysLoop/manual_time", 10},
       {"BM_GridLayoutRelayout/manual_time", "BM_GridArraysLoop/manual_time", 10}});
}
