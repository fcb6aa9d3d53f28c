// Scrolling the engine's list control of 10,000 rows with five columns in
// report mode (each row a cell per column: a background and a text drawn
// from the cell template) a page at a time in the realtime scroll mode (the
// bar's position, the visible range, the visible cells drawn into the
// window's image and presented) beside raw cairo and Pango drawing the same
// cells from a vector into a surface of the same size. Prints both times and
// the ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/model/skin_set.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 5;
constexpr int kItemHeight = 20, kColumnWidth = 56, kHeaderHeight = 24, kTextLeft = 4;
constexpr int kWidth = 300, kHeight = 400;
constexpr int kPages = 400;

std::string SkinDocument() {
  std::string columns;
  for (int c = 0; c < kColumns; ++c)
    columns += "<column id=\"c" + std::to_string(c) + "\" text=\"Column " + std::to_string(c) +
               "\" textelement=\"text\" width=\"" + std::to_string(kColumnWidth) + "\"/>";
  return "<theme><manifest/><dswindow>"
         "<window name=\"lv\" type=\"listview\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"realtime\"/>"
         "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
         "<header id=\"header\" name=\"header\" window=\"hdr\" create=\"true\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" height=\"24\" disparea=\"nc\"/>"
         "<lvinfo mode=\"report\" itemtemplate=\"row\" columntemplate=\"cell\" itemheight=\"20\"/>"
         "<group id=\"row\" name=\"row\" template=\"true\"/>"
         "<group id=\"cell\" name=\"cell\" template=\"true\" window=\"cellwin\"/>" +
         columns +
         "</window>"
         "<window name=\"cellwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,-1\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(230,230,250)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"2\" right=\"default:right,-2\" "
         "bottom=\"default:bottom,0\"/></window>"
         "<window name=\"hdr\" type=\"headerctrl\"><property bkcolor=\"RGB(210,210,210)\"/>"
         "<headerinfo itemtemplate=\"col\" itemheight=\"24\"/>"
         "<group id=\"col\" name=\"col\" template=\"true\" window=\"colwin\"/></window>"
         "<window name=\"colwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,-1\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(180,190,220)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"2\" right=\"default:right,0\" bottom=\"default:bottom,0\"/>"
         "</window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>"
         "</dswindow></theme>";
}

using bench_clock::Seconds;

std::string CellText(int row, int column) { return "r" + std::to_string(row) + " c" + std::to_string(column); }

// A row's description: a cell of text for every column.
void DescribeRow(int r, CQVSListViewItemInfo* info) {
  info->m_strId.Assign((L"r" + std::to_wstring(r)).c_str());
  info->m_ullBits = 0x1;
  for (int c = 0; c < kColumns; ++c) {
    auto* cell = new CQVSListViewItemColumnInfo;
    const std::string text = CellText(r, c);
    cell->m_strId.Assign((L"c" + std::to_wstring(c)).c_str());
    cell->m_strText.Assign(std::wstring(text.begin(), text.end()).c_str());
    cell->m_strTextElement.Assign(L"text");
    cell->m_ullBits = 0x1 | 0x8 | 0x10;
    info->m_cells.AddTail(cell);
  }
}

// kPages pages down (back to the top at the end), each drawn and presented before the next.
double ScrollPages(CQVSListCtrl& list) {
  return skin_bench::ScrollPages(list, kPages, [&](int code) { list.OnPxyScroll(1, code, 0); });
}

// The same pages with cairo and Pango: the background, then each visible
// row's cells, each a background and a clipped text.
double RawPages(const std::vector<std::string>& texts, int pageHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  return RawScrollPages(raw, kRows, kItemHeight, pageHeight, kPages, [&](int i, int top) {
    const int y = kHeaderHeight + top;
    for (int c = 0; c < kColumns; ++c) {
      const int x = c * kColumnWidth;
      cairo_set_source_rgb(cr, 230 / 255.0, 230 / 255.0, 250 / 255.0);
      cairo_rectangle(cr, x, y, kColumnWidth - 1, kItemHeight);
      cairo_fill(cr);
      RawClippedText(raw, texts[static_cast<size_t>(i * kColumns + c)].c_str(), x + kTextLeft, y,
                     kColumnWidth - kTextLeft - 2, kItemHeight);
    }
  });
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsListCtrlBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_list_ctrl_bench.xml");
  if (set == nullptr) return 1;
  auto list = std::make_unique<CQVSListCtrl>(set);
  if (!skin_bench::CreateBenchCtrl(*list, set, L"lv", kWidth, kHeight, "list control")) return 1;
  if (list->GetHeaderCtrl() == nullptr || list->GetHeaderCtrl()->Items().Count() != kColumns) {
    std::fprintf(stderr, "the list control has no header of %d columns\n", kColumns);
    return 1;
  }
  std::vector<std::string> texts;
  const auto filling = std::chrono::steady_clock::now();
  for (int r = 0; r < kRows; ++r) {
    CQVSListViewItemInfo info;
    DescribeRow(r, &info);
    list->InsertItem(&info);
    for (int c = 0; c < kColumns; ++c) texts.push_back(CellText(r, c));
  }
  pelk::testing::Pump();
  pelk::testing::Advance(60);
  pelk::testing::Pump();
  const double fill = Seconds(filling);
  const int page = static_cast<int>(list->GetBar(1).si.nPage);
  if (list->Items().Count() != kRows || !list->HasVScroll() || page <= 0) {
    std::fprintf(stderr, "the list control has %d rows and %s vertical bar\n", list->Items().Count(),
                 list->HasVScroll() ? "a" : "no");
    return 1;
  }
  double control = 0, raw = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the first warms fonts up
    control = ScrollPages(*list);
    raw = RawPages(texts, page);
    if (!list->Items().HasVisibleRange()) {
      std::fprintf(stderr, "the list control shows no row\n");
      return 1;
    }
  }
  std::printf("%d rows of %d cells inserted and laid out: %.3f ms\n", kRows, kColumns, fill * 1e3);
  std::printf("%d pages down %d rows, %d pixels high (%d rows a page)\n", kPages, kRows, kItemHeight,
              page / kItemHeight + 1);
  bench_clock::PrintAgainstRaw("list control (position, visible range, draw, present)", control, "raw cairo and Pango, the same cells", raw, kPages, "page", 3);
  DestroyWindow(list->GetHwnd());
  pelk::testing::Pump();
  list.reset();
  g_qvsWndMang.GlobalCleanup();
  return 0;
}
