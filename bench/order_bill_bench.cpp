// The built-in order bill of a 20-line order, drawn from the printing tests'
// fixture shop on an image surface, beside its raw peer in the same program:
// the same rows read through prepared sqlite3 statements and the same texts
// drawn with one raw Pango layout per cell at the places the bill drew them.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/cell_grid.h"
#include "bench/print_page.h"
#include "data/order_columns.h"
#include "platform/gdi/draw_journal.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win/codepage.h"
#include "printing/print_order_bill.h"
#include "printing/tests/print_fixture.h"

namespace {

// An 80 mm receipt at 96 dpi without pages: the whole bill in one strip.
constexpr int kPageW = 302;
constexpr int kPageH = 2000;

// The fixture shop, opened once for every benchmark of the program. main
// closes it before the program's exit handlers run: the log lines its database
// writes while closing need this thread's buffers.
std::unique_ptr<pelk::printtest::PrintFixture> gShop;
bool gShopTried = false;

// Null when the shop cannot be built.
pelk::printtest::PrintFixture* Shop() {
  if (!gShopTried) {
    gShopTried = true;
    gShop = std::make_unique<pelk::printtest::PrintFixture>();
    if (gShop->Open() != 0) gShop.reset();
  }
  return gShop.get();
}

void NameLongOrder(CPrintOrderBill& bill) {
  COrder order;
  order.id = Shop()->longOrderId;
  order.m_ullWhere = OrderCol::id;
  bill.SetFilter(order);
}

void BM_OrderBill(benchmark::State& state) {
  bench::UseBenchFonts();
  if (Shop() == nullptr) return state.SkipWithError("fixture shop not built");
  bench::PrintPage page(kPageW, kPageH);
  CPrintOrderBill bill;
  NameLongOrder(bill);
  const CRect rect(0, 0, kPageW, 0);
  for (auto _ : state) {
    CSize size;
    bill.OnDraw(nullptr, &page.dc, rect, size);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_OrderBill)->Unit(benchmark::kMillisecond);

// The statements of the rows the bill reads: the order, its dinner, saler and
// customer, its category sums, lines and payments.
const char* const kRawReads[] = {
    "SELECT * FROM pelkOrder WHERE id = ?1",
    "SELECT * FROM pelkOrderDinner WHERE odOrderId = ?1",
    "SELECT uUsername,uEmployeeNumber,uFirstName,uLastName FROM pelkUser WHERE id = "
    "(SELECT oSalerId FROM pelkOrder WHERE id = ?1)",
    "SELECT * FROM pelkCustomer WHERE id = (SELECT oCustomerId FROM pelkOrder WHERE id = ?1)",
    "SELECT pc.pcName,sum(op.opCount),sum(op.opTotalPrice) FROM pelkOrderProduct AS op "
    "LEFT JOIN pelkProductCategoryMap cm ON cm.pcmProductId = op.opProductId "
    "LEFT JOIN pelkProductCategory pc ON pc.id = cm.pcmCategoryId "
    "WHERE pc.pcDelete=0 AND pc.pcDisable=0 AND op.opOrderId = ?1 GROUP BY pc.id,pc.pcName",
    "SELECT opName,opAttribute,opAttributeFee,opRemark,opEnableWeight,opWeights,opWeightUnit,opOtherFee,"
    "opCount,opProductPrice,opPrice FROM pelkOrderProduct WHERE opOrderId = ?1",
    "SELECT pNum,pCardNum,pMethod,pTotalFee FROM pelkPayment WHERE pOrderId = ?1",
};

// Steps through every row, reading each column as its declared kind would be.
int64_t ReadAll(sqlite3_stmt* stmt, UINT orderId) {
  int64_t sum = 0;
  sqlite3_reset(stmt);
  sqlite3_bind_int64(stmt, 1, orderId);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
      if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
        sum += sqlite3_column_bytes(stmt, i) + (sqlite3_column_text(stmt, i) != nullptr);
      else
        sum += sqlite3_column_int64(stmt, i);
    }
  }
  return sum;
}

// The texts the bill draws and their cells, recorded from one drawing.
std::vector<gdi::TextRun> BillRuns() {
  bench::PrintPage page(kPageW, kPageH);
  CPrintOrderBill bill;
  NameLongOrder(bill);
  CSize size;
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  bill.OnDraw(nullptr, &page.dc, CRect(0, 0, kPageW, 0), size);
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  return runs;
}

void BM_RawReadsAndCells(benchmark::State& state) {
  bench::UseBenchFonts();
  if (Shop() == nullptr) return state.SkipWithError("fixture shop not built");
  const UINT orderId = Shop()->longOrderId;
  const std::vector<gdi::TextRun> runs = BillRuns();
  std::vector<std::string> texts;
  for (const gdi::TextRun& run : runs) texts.push_back(win::ToUtf8(run.text.c_str()));

  sqlite3* db = nullptr;
  const std::string path = Shop()->Folder().NativePath("pelkdesk.db");
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("fixture database does not open");
    return;
  }
  std::vector<sqlite3_stmt*> reads;
  for (const char* sql : kRawReads) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    reads.push_back(stmt);
  }

  cairo_surface_t* surface = bench::NewWhitePage(kPageW, kPageH);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("WenQuanYi Micro Hei");
  pango_font_description_set_absolute_size(desc, 16 * PANGO_SCALE);  // 12 pt at 96 dpi
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  for (auto _ : state) {
    int64_t sum = 0;
    for (sqlite3_stmt* stmt : reads)
      if (stmt != nullptr) sum += ReadAll(stmt, orderId);
    benchmark::DoNotOptimize(sum);
    for (size_t i = 0; i < runs.size(); ++i) {
      const RECT& r = runs[i].rect;
      pango_layout_set_width(layout, (r.right - r.left) * PANGO_SCALE);
      pango_layout_set_text(layout, texts[i].c_str(), -1);
      int tw = 0, th = 0;
      pango_layout_get_pixel_size(layout, &tw, &th);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, r.left, r.top);
      pango_cairo_show_layout(cr, layout);
    }
  }
  state.counters["cells"] = static_cast<double>(runs.size());
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  for (sqlite3_stmt* stmt : reads) sqlite3_finalize(stmt);
  sqlite3_close(db);
}
BENCHMARK(BM_RawReadsAndCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gShop.reset();
  return 0;
}
