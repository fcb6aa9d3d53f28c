// The till's order list view over 100,000 stored orders on SQLite and, when
// the test services run one, MariaDB (1,000 a
// day, five statuses in turn; the view's default filter lists today's 600
// waiting for payment, delivery or receipt, 100 a page): a page turned (the
// page's statement through the data layer, its rows built from the layout's
// columns and colours) and then scrolled a screen at a time to its end, each
// screen drawn and presented; beside the same page's statement prepared once
// in raw sqlite3 (or the MariaDB client), its rows read into records, and a plain cairo and Pango draw
// of the same cell texts on a surface of the list's size, screen by screen.
//
// Aim: within 3x. The data layer's page statement is held within 2x of raw
// sqlite3 (order_list_pager_bench) and the skinned lists' scrolls within 3x
// of a plain draw; the view adds no work of its own beyond the two but the
// rows' texts, colours and order copies.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "bench/raw_mysql_query.h"
#include "bench/raw_order_rows.h"
#include "bench/raw_text_surface.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "database/date_time.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::MainScript;
using cashier::tilltest::SaleEnv;
using cashier::tilltest::TillOptions;

constexpr int kOrders = 100000;
constexpr int kPerDay = 1000;
constexpr int kPageSize = 100;
constexpr int kTurns = 6;  // a run turns this many pages, each scrolled to its end
constexpr int kPairs = 9;
const wchar_t* const kStatuses[] = {L"WAIT_PAY", L"WAIT_DELIVERY", L"WAIT_RECEIVE", L"COMPLETE", L"CDELETE"};

// Today's local midnight, as the view's pickers give the range's start.
LONGLONG Midnight() {
  const time_t now = time(nullptr);
  struct tm day;
  localtime_r(&now, &day);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  day.tm_isdst = -1;
  return mktime(&day);
}

// The i-th of the stored orders, newest last: the last kPerDay fall on
// today, a minute apart from 01:00.
void SetBenchOrder(COrder& order, int i, const SaleEnv& sale, LONGLONG today) {
  const int back = kOrders - 1 - i;
  order.oBusinessId = sale.Station().bid;
  order.oCashierId = sale.Station().cid;
  order.oStationId = sale.Station().sid;
  order.oGuid.Format(L"G%07d", i);
  order.oNumber.Format(L"10240101%08d", i);
  order.oStatus = kStatuses[i % 5];
  order.oIsOnline = i % 3 == 0;
  order.oDeliveryType = order.oIsOnline ? L"EXPRESS" : L"INSTORE";
  order.oSubject = L"可乐";
  order.oPrice = order.oProductPrice = 1000 + static_cast<UINT>(i % 500);
  order.oReceiver.Format(L"顾客%d", i % 1000);
  order.oMobile.Format(L"1380000%04d", i % 10000);
  order.oCommitAt = today - (back / kPerDay) * 86400LL + 3600 + 60LL * (kPerDay - 1 - back % kPerDay);
}

// The orders in one transaction of prepared inserts: on SQLite straight into
// the till's file, on MariaDB through the data layer's own statements.
bool FillOrders(SaleEnv& sale, bool mysql) {
  const LONGLONG today = Midnight();
  COrder order;
  if (mysql) {
    CDataManager& data = sale.Data();
    data.Begin();
    int written = 0;
    for (; written < kOrders; ++written) {
      SetBenchOrder(order, written, sale, today);
      order.id = 0;
      order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
      if (data.AddOrder(order) != 0) break;
    }
    data.Commit();
    return written == kOrders;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(sale.Till().Folder().NativePath("pelkdesk.db").c_str(), &db) != SQLITE_OK) return false;
  sqlite3_busy_timeout(db, 10000);
  const int written = RawInsertRows(db, "pelkOrder", COrder::GetFieldDefine(), &order, kOrders,
                                    [&](int i) { SetBenchOrder(order, i, sale, today); });
  sqlite3_close(db);
  return written == kOrders;
}

// What the list shows: the header's columns and each page's cell texts.
struct ListShape {
  std::vector<int> widths;
  std::vector<std::string> titles;
  int headerHeight = 0, rowHeight = 0, width = 0, height = 0;
  std::vector<std::vector<std::string>> pages;  // a page's cells, row by row
};

ListShape ReadShape(CDlgOrderManager& view) {
  ListShape shape;
  CXListCtrl& list = view.GetList();
  CHeaderCtrl* header = list.GetHeaderCtrl();
  const int columns = header != nullptr ? header->GetItemCount() : 0;
  for (int c = 0; c < columns; ++c) {
    shape.widths.push_back(list.GetColumnWidth(c));
    wchar_t title[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 64;
    header->GetItem(c, &item);
    shape.titles.push_back(win::ToUtf8(title));
  }
  RECT rect{};
  if (header != nullptr) {
    header->GetWindowRect(&rect);
    shape.headerHeight = rect.bottom - rect.top;
  }
  list.GetItemRect(0, &rect, LVIR_BOUNDS);
  shape.rowHeight = rect.bottom - rect.top;
  list.GetClientRect(&rect);
  shape.width = rect.right;
  shape.height = rect.bottom;
  for (UINT p = 0; p < view.GetPageCount(); ++p) {
    view.LoadPage(p);
    std::vector<std::string> cells;
    for (int r = 0; r < list.GetItemCount(); ++r)
      for (int c = 0; c < columns; ++c) cells.push_back(win::ToUtf8(list.GetItemText(r, c).GetString()));
    shape.pages.push_back(std::move(cells));
  }
  return shape;
}

// The view's side: the next page (the first after the last), then its screens
// down to its end; each drawn and presented. The screens drawn, or -1 when a
// page came out short.
int TurnAndScroll(CDlgOrderManager& view) {
  if (view.GetCurrentPage() + 1 < view.GetPageCount())
    view.NextPage();
  else
    view.FirstPage();
  CXListCtrl& list = view.GetList();
  if (list.GetItemCount() != kPageSize) return -1;
  pelk::testing::Pump();
  int screens = 1;
  while (list.GetTopIndex() + list.GetCountPerPage() < list.GetItemCount()) {
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    pelk::testing::Pump();
    ++screens;
  }
  return screens;
}

// The raw side's statement: the page of the view's default filter, as the
// data layer writes it, prepared once; on sqlite3 or the MariaDB client.
class RawPage {
 public:
  RawPage(SaleEnv& sale, bool mysql)
      : sql_(RawColumnsSql("pelkOrder", COrder::GetFieldDefine(), false,
                           " FROM pelkOrder WHERE (oHidden=?) AND (oCommitAt >=?) AND (oCommitAt <=?) AND "
                           "((oStatus='WAIT_PAY') OR (oStatus='WAIT_DELIVERY') OR (oStatus='WAIT_RECEIVE')) "
                           "ORDER BY oCommitAt DESC, id DESC LIMIT ? OFFSET ?")) {
    char when[24];
    QVGmDateTimeA(Midnight(), when);
    from_ = when;
    QVGmDateTimeA(Midnight() + 86399, when);
    to_ = when;
    if (mysql) {
      mysql_ = std::make_unique<RawMysqlQuery>(sql_);
      return;
    }
    sqlite3_open(sale.Till().Folder().NativePath("pelkdesk.db").c_str(), &db_);
    sqlite3_prepare_v2(db_, sql_.c_str(), -1, &stmt_, nullptr);
  }
  ~RawPage() {
    sqlite3_finalize(stmt_);
    sqlite3_close(db_);
  }
  RawPage(const RawPage&) = delete;
  RawPage& operator=(const RawPage&) = delete;

  bool Ready() const { return mysql_ ? mysql_->Ready() : stmt_ != nullptr; }
  // The rows of the page, read into records; -1 on failure.
  int Read(int page) {
    if (mysql_)
      return mysql_->Run({0LL, from_, to_, 1LL * kPageSize, 1LL * page * kPageSize}, &order_,
                         COrder::GetFieldDefine());
    sqlite3_bind_int(stmt_, 1, 0);
    sqlite3_bind_text(stmt_, 2, from_.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt_, 3, to_.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt_, 4, kPageSize);
    sqlite3_bind_int(stmt_, 5, page * kPageSize);
    int rows = 0;
    while (sqlite3_step(stmt_) == SQLITE_ROW) {
      RawReadRecord(stmt_, &order_, COrder::GetFieldDefine());
      ++rows;
    }
    sqlite3_reset(stmt_);
    return rows;
  }

 private:
  std::string sql_, from_, to_;
  std::unique_ptr<RawMysqlQuery> mysql_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  COrder order_;
};

// The raw side of one run: kTurns pages after `page` (the first after the
// last) read and drawn screen by screen, as many screens a page as the view
// drew; the seconds, or -1.
double RawTurns(RawPage& raw, const RawTextSurface& surface, const ListShape& shape, int screens, int& page) {
  const int pages = static_cast<int>(shape.pages.size());
  const int columns = static_cast<int>(shape.widths.size());
  const int pageHeight = shape.height - shape.headerHeight;
  auto cell = [&](const std::string& text, int column, int top) {
    int left = 0;
    for (int c = 0; c < column; ++c) left += shape.widths[static_cast<size_t>(c)];
    RawClippedText(surface, text.c_str(), left + 4, top, shape.widths[static_cast<size_t>(column)] - 8,
                   shape.rowHeight);
  };
  double seconds = 0;
  for (int t = 0; t < kTurns; ++t) {
    page = (page + 1) % pages;
    const auto start = std::chrono::steady_clock::now();
    if (raw.Read(page) != kPageSize) return -1;
    seconds += bench_clock::Seconds(start);
    const std::vector<std::string>& cells = shape.pages[static_cast<size_t>(page)];
    seconds += RawScrollPages(
        surface, kPageSize, shape.rowHeight, pageHeight, screens,
        [&](int row, int top) {
          for (int c = 0; c < columns; ++c)
            cell(cells[static_cast<size_t>(row * columns + c)], c, shape.headerHeight + top);
        },
        [&] {
          for (int c = 0; c < columns; ++c) cell(shape.titles[static_cast<size_t>(c)], c, 0);
        });
  }
  return seconds;
}

bool RunPairs(CDlgOrderManager& view, SaleEnv& sale, bool mysql) {
  if (view.GetPageCount() < 2 || view.GetList().GetItemCount() != kPageSize) {
    std::fprintf(stderr, "the view lists %u rows on %u pages\n", view.GetTotalRows(), view.GetPageCount());
    return false;
  }
  const ListShape shape = ReadShape(view);
  view.LoadPage(0);
  pelk::testing::Pump();
  RawPage raw(sale, mysql);
  if (!raw.Ready() || shape.rowHeight <= 0) return false;
  const RawTextSurface surface(shape.width, shape.height);
  int screens = 0;
  int rawPage = 0;
  std::printf("%d orders stored, %u listed on %u pages of %d; %zu columns, %d rows a screen\n", kOrders,
              view.GetTotalRows(), view.GetPageCount(), kPageSize, shape.widths.size(),
              view.GetList().GetCountPerPage());
  const bool timed = bench_ratio::TimePairs(
      {"order list view (page statement, rows, screens drawn and presented)",
       [&] {
         const auto start = std::chrono::steady_clock::now();
         for (int t = 0; t < kTurns; ++t) {
           screens = TurnAndScroll(view);
           if (screens < 0) return -1.0;
         }
         return bench_clock::Seconds(start);
       }},
      {"raw page statement and cairo and Pango, the same cells",
       [&] { return RawTurns(raw, surface, shape, screens > 0 ? screens : 1, rawPage); }},
      3, kPairs, kTurns, "page");
  std::printf("%d screens a page\n", screens);
  return timed;
}

// The till on SQLite or MariaDB with its orders, the view shown and timed.
bool RunOn(bool mysql) {
  std::printf("== %s\n", mysql ? "MariaDB" : "SQLite (file on disk)");
  TillOptions options;
  options.mysql = mysql;
  auto sale = std::make_unique<SaleEnv>(options);
  if (!sale->Ready()) return false;
  const auto start = std::chrono::steady_clock::now();
  if (!FillOrders(*sale, mysql)) {
    std::fprintf(stderr, "the orders could not be stored\n");
    return false;
  }
  std::printf("%d orders stored in %.1f s\n", kOrders, bench_clock::Seconds(start));
  sale->Data().SetCashierSettingLong(sale->Station().cid, CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE,
                                     kPageSize);
  bool ok = false;
  CPelkCashierDlg dlg;
  MainScript script;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        auto* view = dynamic_cast<CDlgOrderManager*>(dlg.ChangeView(VIEW_ORDER_LIST));
        if (view == nullptr)
          std::fprintf(stderr, "the order list did not come up\n");
        else
          ok = RunPairs(*view, *sale, mysql);
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  return ok;
}

}  // namespace

int main() {
  SetViewClass(VIEW_ORDER_LIST, RUNTIME_CLASS(CDlgOrderManager));
  bool ok = RunOn(false);
  if (cashier::tilltest::HaveMysql())
    ok = RunOn(true) && ok;
  else
    std::printf("MariaDB: the test services run no server here, not measured\n");
  return ok ? 0 : 1;
}
