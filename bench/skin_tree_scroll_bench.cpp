// Scrolling the engine's tree window over 10,000 expanded items a page at a
// time (the bar's position, the visible range searched again, the visible
// items drawn from their template into the control's memory image and
// presented) beside raw cairo and Pango drawing the same rows (indent, icon,
// text) from a vector into a surface of the same size. The two run in
// interleaved pairs; prints both sides' min and median and the ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kParents = 100, kChildren = 99;  // 10,000 items, every parent expanded
constexpr int kItemHeight = 20, kIndent = 16;
constexpr int kWidth = 300, kHeight = 400;
constexpr int kPages = 200, kPairs = 7;

std::string SkinDocument() {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  return "<theme><manifest/><dswindow>"
         "<window name=\"tree\" type=\"tree\"><property bkcolor=\"RGB(255,255,255)\" "
         "scrollmode=\"realtime\"/>" +
         part("hscroll") + part("vscroll") +
         "<treeinfo itemheight=\"20\" indent=\"16\" itemtemplate=\"row\"/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\"/></window>"
         "<window name=\"rowwin\"><group id=\"content\" name=\"content\" left=\"0\" top=\"0\" width=\"240\" "
         "height=\"20\"><rect id=\"icon\" name=\"icon\" left=\"0\" top=\"2\" width=\"16\" height=\"16\" "
         "bkcolor=\"RGB(0,120,0)\"/><text id=\"text\" name=\"text\" left=\"20\" top=\"0\" width=\"200\" "
         "height=\"20\"/></group></window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>"
         "</dswindow></theme>";
}

// kPages pages down (back to the top at the end), each drawn and presented before the next.
double ScrollPages(CQVSTreeCtrl& tree) {
  return skin_bench::ScrollPages(tree, kPages, [&](int code) { tree.OnPxyScroll(1, code, 0); });
}

struct Row {
  int level;
  std::string text;
};

// The same pages with cairo and Pango: the background, then each visible
// row's icon and text at its indent.
double RawPages(const std::vector<Row>& rows, int pageHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  PangoLayout* layout = raw.layout();
  return RawScrollPages(raw, static_cast<int>(rows.size()), kItemHeight, pageHeight, kPages,
                        [&](int i, int y) {
                          const int x = rows[i].level * kIndent;
                          cairo_set_source_rgb(cr, 0, 120 / 255.0, 0);
                          cairo_rectangle(cr, x, y + 2, 16, 16);
                          cairo_fill(cr);
                          cairo_set_source_rgb(cr, 0, 0, 0);
                          pango_layout_set_text(layout, rows[i].text.c_str(), -1);
                          cairo_move_to(cr, x + 20, y + 2);
                          pango_cairo_show_layout(cr, layout);
                        });
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsTreeBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_tree_scroll_bench.xml");
  if (set == nullptr) return 1;
  auto* tree = new CQVSTreeCtrl(set);
  if (!skin_bench::CreateBenchCtrl(*tree, set, L"tree", kWidth, kHeight, "tree window")) return 1;
  std::vector<Row> rows;
  for (int p = 0; p < kParents; ++p) {
    const std::wstring id = L"p" + std::to_wstring(p);
    QVTREENODE* parent =
        tree->InsertItem(id.c_str(), nullptr, QVTREE_ROOT, nullptr, nullptr, id.c_str(), nullptr, nullptr);
    rows.push_back(Row{1, "p" + std::to_string(p)});
    for (int c = 0; c < kChildren; ++c) {
      const std::wstring child = id + L"_" + std::to_wstring(c);
      tree->InsertItem(child.c_str(), nullptr, parent, nullptr, nullptr, child.c_str(), nullptr, nullptr);
      rows.push_back(Row{2, "p" + std::to_string(p) + "_" + std::to_string(c)});
    }
    tree->Expand(parent, TVE_EXPAND);
  }
  pelk::testing::Pump();
  const int page = static_cast<int>(tree->GetBar(1).si.nPage);
  if (tree->GetItemCount() != kParents * (kChildren + 1) || !tree->HasVScroll() || page <= 0) {
    std::fprintf(stderr, "the tree has %d items and %s vertical bar\n", tree->GetItemCount(),
                 tree->HasVScroll() ? "a" : "no");
    return 1;
  }
  std::printf("%d pages down %d expanded items of %d pixels (%d items a page)\n", kPages,
              tree->GetItemCount(), kItemHeight, page / kItemHeight + 1);
  const bool timed =
      bench_ratio::TimePairs({"tree window (position, visible range, draw, present)",
                              [&] {
                                const double seconds = ScrollPages(*tree);
                                if (tree->GetFirstVisible() != nullptr) return seconds;
                                std::fprintf(stderr, "the tree shows no item\n");
                                return -1.0;
                              }},
                             {"raw cairo and Pango, the same rows", [&] { return RawPages(rows, page); }}, 3,
                             kPairs, kPages, "page");
  HWND hwnd = tree->GetHwnd();
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  delete tree;
  g_qvsWndMang.GlobalCleanup();
  return timed ? 0 : 1;
}
