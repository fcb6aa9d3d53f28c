// Scrolling a windowless list of 10,000 rows with four columns in report
// mode a page at a time (the bar's position, the visible range, the visible
// rows' cells drawn from their templates into the host's image and
// presented) beside raw cairo and Pango drawing the same cells from a vector
// into a surface of the same size. The two run in interleaved pairs; prints
// both sides' min and median and the ratio.
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/windowless/list_less.h"
#include "testing/ui/ui_testing.h"

namespace {

// The skin and the raw drawing share these sizes, but SkinDocument writes the item and header
// heights as the literal 20, so a change to kItemHeight or kHeaderHeight has to be made there too.
// Four columns of 70 take 280 of the 300 pixels, which leaves 20 for the 17-pixel scroll bar.
constexpr int kRows = 10000, kColumns = 4;
constexpr int kItemHeight = 20, kHeaderHeight = 20, kColumnWidth = 70;
constexpr int kWidth = 300, kHeight = 400;
constexpr int kPages = 200, kPairs = 7;
// These ids have to match the "c" plus index that SkinDocument gives its columns, since main
// addresses the cells by them.
const wchar_t* const kColumnIds[kColumns] = {L"c0", L"c1", L"c2", L"c3"};

std::string SkinDocument() {
  std::string columns;
  for (int c = 0; c < kColumns; ++c)
    columns += "<column id=\"c" + std::to_string(c) + "\" width=\"" + std::to_string(kColumnWidth) +
               "\" headtemplate=\"col\" itemtemplate=\"cell\" textelement=\"text\" text=\"Column " +
               std::to_string(c) + "\"/>";
  // One text element serves both the column heads and the cells. Its id is the name that the
  // columns' textelement attribute and main's SetItemColumnText calls refer to.
  const std::string text =
      "<text id=\"text\" name=\"text\" left=\"4\" top=\"2\" right=\"default:right,-2\" "
      "bottom=\"default:bottom,0\"/>";
  return "<theme><manifest/><dswindow>"
         "<window name=\"host\" type=\"dialog\"><property bkcolor=\"RGB(255,255,255)\"/>"
         "<ctrl id=\"lvc\" name=\"lvc\" wndless=\"true\" text=\"lv\" left=\"0\" top=\"0\" width=\"" +
         std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
         "\"/></window>"
         "<window name=\"lv\" type=\"listview\"><property bkcolor=\"RGB(255,255,255)\"/>"
         "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
         "<lvinfo mode=\"report\" itemheight=\"20\" itemtemplate=\"row\" header=\"hdr\"/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\"/>"
         "<group id=\"hdr\" name=\"hdr\" template=\"true\" window=\"hdrwin\" height=\"20\"/>"
         "<group id=\"col\" name=\"col\" template=\"true\" window=\"colwin\" height=\"20\"/>"
         "<group id=\"cell\" name=\"cell\" template=\"true\" window=\"cellwin\" height=\"20\"/>" +
         columns +
         "</window>"
         "<window name=\"rowwin\"/>"
         "<window name=\"hdrwin\"/>"
         "<window name=\"colwin\">" +
         text + "</window><window name=\"cellwin\">" + text +
         "</window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>"
         "</dswindow></theme>";
}

// kPages pages down (back to the top at the end), each drawn and presented before the next.
double ScrollPages(CQVSListLess& list) {
  // The shared helper picks the scroll code for each step, and this callback carries it out on the
  // list. Pumping and advancing belong to the step, so one page's visible range is brought up to
  // date before the next code arrives.
  return skin_bench::ScrollPages(list, kPages, [&](int code) {
    list.Scroll(1, code, 0);
    pelk::testing::Pump();
    pelk::testing::Advance(60);  // the visible range follows
  });
}

// The same pages with cairo and Pango: the background, the header's texts,
// then each visible row's four cell texts.
double RawPages(const std::vector<std::string>& cells, int pageHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  // The clip width repeats the skin's text margins: 70 less 4 on the left and 2 on the right gives
  // 64 pixels.
  auto text = [&](const std::string& value, int x, int y) {
    RawClippedText(raw, value.c_str(), x, y, kColumnWidth - 6, kItemHeight);
  };
  // The first callback draws one row, with top counted from below the header, hence the added
  // kHeaderHeight. Cells lie row after row in the vector, so row 3, column 2 is at 3 * 4 + 2 = 14.
  // The second callback draws the column titles at y 0.
  return RawScrollPages(
      raw, kRows, kItemHeight, pageHeight, kPages,
      [&](int i, int top) {
        for (int c = 0; c < kColumns; ++c)
          text(cells[static_cast<size_t>(i * kColumns + c)], c * kColumnWidth + 4, kHeaderHeight + top);
      },
      [&] {
        for (int c = 0; c < kColumns; ++c) text("Column " + std::to_string(c), c * kColumnWidth + 4, 0);
      });
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsListLessBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "skin_list_less_bench.xml");
  if (set == nullptr) return 1;
  HWND hwnd = CreateWindowExW(0, L"QvsListLessBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                              nullptr, nullptr, nullptr, nullptr);
  CQVSWndPxy* host = skin_bench::SkinBenchWindow(set, hwnd, L"host");
  if (host == nullptr) return 1;
  CQVSWndless* made = nullptr;
  // The new control comes back through the last argument. If that stays null or holds another kind
  // of control, the cast below yields null, so a single test covers both cases.
  g_qvsWndMang.CreateWindowsLess(set, hwnd, set->FindWindowObj(L"lv", L'-'), L"lv", nullptr, 1, nullptr,
                                 &made);
  auto* list = dynamic_cast<CQVSListLess*>(made);
  if (list == nullptr) {
    std::fprintf(stderr, "the windowless list was not created\n");
    return 1;
  }
  if (host->GetInstance() != nullptr) host->GetInstance()->AdjustCtrlPositions();
  // Holds the same strings as the list, row by row with kColumns entries each, because RawPages
  // computes its index from that layout.
  std::vector<std::string> cells;
  for (int r = 0; r < kRows; ++r) {
    const std::wstring id = L"r" + std::to_wstring(r);
    // The row's id doubles as its text, which stands for column 0. That is why the loop below
    // starts at column 1, while cells still receives "r0", "r1" and so on as the first entry of
    // each row.
    CQVListNode* row = list->InsertItem(nullptr, QVLIST_TAIL, id.c_str(), nullptr, id.c_str(), nullptr,
                                        nullptr, nullptr, nullptr);
    cells.push_back("r" + std::to_string(r));
    for (int c = 1; c < kColumns; ++c) {
      const std::wstring value = L"cell " + std::to_wstring(r) + L"." + std::to_wstring(c);
      list->SetItemColumnText(row, kColumnIds[c], value.c_str(), L"text");
      cells.push_back("cell " + std::to_string(r) + "." + std::to_string(c));
    }
  }
  // The pending layout has to settle before the bar is read, as the page size taken from it drives
  // the raw side as well.
  pelk::testing::Pump();
  pelk::testing::Advance(60);
  pelk::testing::Pump();
  // The page is in pixels: it is divided by kItemHeight for the printout and handed to RawPages as
  // the page height, so both sides scroll by the same amount.
  const int page = static_cast<int>(list->GetBar(1).si.nPage);
  // Stops before any timing if rows are lost or there is nothing to scroll, since the figures
  // would then compare different work.
  if (list->GetRows().GetCount() != kRows || !list->HasVScroll() || page <= 0) {
    std::fprintf(stderr, "the list has %d rows and %s vertical bar\n", list->GetRows().GetCount(),
                 list->HasVScroll() ? "a" : "no");
    return 1;
  }
  std::printf("%d pages down %d rows of %d cells, %d pixels high (%d rows a page)\n", kPages, kRows, kColumns,
              kItemHeight, page / kItemHeight + 1);
  const bool timed =
      bench_ratio::TimePairs({"windowless list (position, visible range, draw, present)",
                              [&] {
                                // The visible row is checked after the pages have been timed, so
                                // the check adds nothing to the result. A list that drew nothing
                                // would look very fast, so it reports -1 in place of a time.
                                const double seconds = ScrollPages(*list);
                                if (list->GetFirstVisible() != nullptr) return seconds;
                                std::fprintf(stderr, "the list shows no row\n");
                                return -1.0;
                              }},
                             {"raw cairo and Pango, the same cells", [&] { return RawPages(cells, page); }},
                             3, kPairs, kPages, "page");
  // The window goes first and its messages are pumped while the window manager still has its
  // state; the global cleanup comes last. The list is not deleted here, and its pointer must not
  // be used from this point on.
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  g_qvsWndMang.GlobalCleanup();
  // A failed timing also reaches the caller through the exit code, after the cleanup has run.
  return timed ? 0 : 1;
}
