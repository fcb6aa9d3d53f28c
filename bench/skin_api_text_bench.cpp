// A host changing the texts of a skinned till dialog through the skin API:
// 200 qvsSetElementText calls (one per text element of the dialog) and the
// one repaint they coalesce into, beside raw cairo and Pango drawing the same
// 200 texts into a surface of the dialog's size. Prints both times and the ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "platform/gdi/draw_journal.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kColumns = 10, kRows = 20, kTexts = kColumns * kRows;
constexpr int kCellWidth = 64, kCellHeight = 16;
constexpr int kBorder = 4, kCaption = 24;
constexpr int kClientWidth = kColumns * kCellWidth, kClientHeight = kRows * kCellHeight;
constexpr int kWidth = kClientWidth + 2 * kBorder, kHeight = kClientHeight + 2 * kBorder + kCaption;
constexpr int kBursts = 100;

std::string Px(int v) { return std::to_string(v); }

// The till dialog: a frame, a caption and a grid of black texts on white.
std::string SkinDocument() {
  std::string texts;
  for (int i = 0; i < kTexts; ++i) {
    const std::string name = "t" + Px(i);
    texts += "<text id=\"" + name + "\" name=\"" + name + "\" left=\"" + Px(i % kColumns * kCellWidth) +
             "\" top=\"" + Px(i / kColumns * kCellHeight) + "\" width=\"" + Px(kCellWidth) + "\" height=\"" +
             Px(kCellHeight) + "\" content=\"-\" textcolor=\"RGB(0,0,0)\"/>";
  }
  const std::string b = Px(kBorder);
  return "<theme><manifest/><dswindow><window name=\"dlg\" type=\"dialog\">"
         "<property bkcolor=\"RGB(255,255,255)\" borderleft=\"" +
         b + "\" bordertop=\"" + b + "\" borderright=\"" + b + "\" borderbottom=\"" + b + "\" ncleft=\"" + b +
         "\" nctop=\"" + Px(kBorder + kCaption) + "\" ncright=\"" + b + "\" ncbottom=\"" + b +
         "\"/><dialoginfo captionheight=\"" + Px(kCaption) +
         "\"/>"
         "<rect id=\"frame\" name=\"frame\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(40,40,40)\" disparea=\"nc\"/>"
         "<rect id=\"caption\" name=\"caption\" left=\"" +
         b + "\" top=\"" + b + "\" right=\"default:right,-" + b + "\" height=\"" + Px(kCaption) +
         "\" bkcolor=\"RGB(0,90,200)\" disparea=\"nc\"/>"
         "<rect id=\"client\" name=\"client\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(255,255,255)\" disparea=\"client\"/>" +
         texts + "</window></dswindow></theme>";
}

using bench_clock::Seconds;

// The texts of one burst: each differs from the burst before.
std::vector<std::wstring> BurstTexts(int burst) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < kTexts; ++i) texts.push_back(L"#" + std::to_wstring(burst * kTexts + i));
  return texts;
}

// kBursts bursts of kTexts calls, each burst painted once before the next.
double ApiBursts(const std::vector<void*>& elements, int* failed) {
  const auto start = std::chrono::steady_clock::now();
  for (int burst = 0; burst < kBursts; ++burst) {
    const std::vector<std::wstring> texts = BurstTexts(burst);
    for (int i = 0; i < kTexts; ++i)
      if (qvsSetElementText(elements[i], texts[i].c_str(), nullptr, 1) != QVS_OK) ++*failed;
    pelk::testing::Pump();
  }
  return Seconds(start);
}

// The same texts with cairo and Pango: the background, then each text in its cell.
double RawBursts() {
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  PangoLayout* layout = raw.layout();
  const auto start = std::chrono::steady_clock::now();
  for (int burst = 0; burst < kBursts; ++burst) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < kTexts; ++i) {
      const std::string text = "#" + std::to_string(burst * kTexts + i);
      pango_layout_set_text(layout, text.c_str(), -1);
      cairo_move_to(cr, kBorder + i % kColumns * kCellWidth, kBorder + kCaption + i / kColumns * kCellHeight);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(raw.surface());
  }
  return Seconds(start);
}

}  // namespace

int main() {
  // Opens the headless screen and starts the engine as qvsInit does.
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsApiTextBench")) return 1;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "skin_api_text_bench.xml";
  std::ofstream(file) << SkinDocument();
  void* skin = nullptr;
  const int loaded = qvsLoadSkin(file.wstring().c_str(), 0, &skin, nullptr);
  std::filesystem::remove(file);
  if (loaded != QVS_OK) {
    std::fprintf(stderr, "the skin did not load: %d\n", loaded);
    return 1;
  }
  HWND dlg = CreateWindowExW(0, L"QvsApiTextBench", L"Till", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10,
                             kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  if (dlg == nullptr || qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0) != QVS_OK) {
    std::fprintf(stderr, "the dialog was not skinned\n");
    return 1;
  }
  pelk::testing::Pump();
  std::vector<void*> elements(kTexts, nullptr);
  for (int i = 0; i < kTexts; ++i) {
    const std::wstring name = L"t" + std::to_wstring(i);
    if (qvsFindElement(dlg, nullptr, name.c_str(), nullptr, &elements[i]) != QVS_OK) {
      std::fprintf(stderr, "no element %ls\n", name.c_str());
      return 1;
    }
  }

  // The first pass warms fonts up and checks, through the draw journal, that
  // every burst painted all its texts once (else the time measures nothing);
  // the second is timed without the journal.
  double api = 0, raw = 0;
  int failed = 0;
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  ApiBursts(elements, &failed);
  const size_t drawn = gdi::TakeDrawJournal().size();
  gdi::EnableDrawJournal(false);
  if (failed != 0 || drawn != static_cast<size_t>(kBursts * kTexts)) {
    std::fprintf(stderr, "%d calls failed; %zu texts drawn for %d\n", failed, drawn, kBursts * kTexts);
    return 1;
  }
  RawBursts();
  api = ApiBursts(elements, &failed);
  raw = RawBursts();
  std::printf("%d bursts of %d qvsSetElementText calls on a %d x %d dialog\n", kBursts, kTexts, kWidth,
              kHeight);
  bench_clock::PrintAgainstRaw("skin API (set texts, one coalesced layout, draw, present)", api, "raw cairo and Pango, the same texts", raw, kBursts, "burst", 3);
  DestroyWindow(dlg);
  pelk::testing::Pump();
  qvsCleanup();
  return 0;
}
