// The product list: the name search (typed text matched literally), paging,
// sorting by a header, the stock dialog and the stock commands' guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cashier/products/dlg_change_product_stock.h"
#include "cashier/products/dlg_product_main.h"
#include "cashier/products/dlg_product_manager.h"
#include "cashier/skin_ids/dlg_change_product_stock_ids.h"
#include "cashier/skin_ids/dlg_product_manager_ids.h"
#include "cashier/tests/support/products_env.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_product_manager;
namespace pager = cashier::skin_ids::list_pager;
namespace stock = cashier::skin_ids::dlg_change_product_stock;

using ProductListTest = ProductsTest;

// Reads only the rows of the page on show, and a set hides order and repeats, so a caller that
// needs the full result must check GetTotalRows as well.
std::set<UINT> RowIds(CDlgProductManager& list) {
  std::set<UINT> ids;
  for (int i = 0; i < list.GetList().GetItemCount(); ++i) ids.insert(list.GetRowId(i));
  return ids;
}

// Rounds the page count up: 41 rows at 20 a page give (41 + 19) / 20 = 3, while 40 rows give 2.
// The size must not be 0.
CString PagesFor(LONG total, UINT size) {
  CString text;
  text.Format(L"/共%u页(%u条)", static_cast<UINT>((total + size - 1) / size), static_cast<UINT>(total));
  return text;
}

// Each case types a text and presses Enter in one step, then checks the list in the next. The
// quote and the wildcard characters must each find only the one product seeded for them, which
// shows they do not act as query syntax.
TEST_F(ProductListTest, SearchMatchesTheThreeNamesAndTakesTypedTextLiterally) {
  const ProductSeeds& s = Seeds();
  const struct {
    const wchar_t* typed;
    std::set<UINT> found;  // empty: every live product
  } cases[] = {
      {L"ab", {s.cab, s.slab, s.kabao}},  // name, long name, pinyin; the deleted "abc" never
      {L"x' OR '1'='1", {s.quote}},
      {L"%", {s.percent}},
      {L"_", {s.underscore}},
      {L"!", {s.bang}},
      {L"", {}},
  };
  Shown();
  for (const auto& c : cases) {
    // The step keeps its own copy of the case, since it runs after the loop has moved on.
    script_.Then([&, c] {
      ::SetDlgItemTextW(Products().GetSafeHwnd(), ids::kEditSearch, c.typed);
      EnterIn(Products(), ids::kEditSearch);
      return true;
    });
    script_.Then([&, c] {
      CDlgProductManager& list = Products();
      SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
      // The empty text comes last, after narrower searches, so it also shows that clearing the box
      // brings back the whole list.
      if (c.found.empty()) {
        EXPECT_EQ(list.GetTotalRows(), static_cast<UINT>(s.live));
        EXPECT_EQ(PagesTextOf(list.GetSafeHwnd()), std::wstring(PagesFor(s.live, 20).GetString()));
      } else {
        // The total catches extra hits that would lie beyond the first page, which RowIds cannot
        // see.
        EXPECT_EQ(list.GetTotalRows(), c.found.size());
        EXPECT_EQ(RowIds(list), c.found);
      }
      return true;
    });
  }
  Run();
}

// The steps build on one another: the page size set in one is what the next one checks, and the
// sort starts from the last page. Reordering them breaks the expectations.
TEST_F(ProductListTest, PagesThroughTenThousandAndSortsByTheClickedHeader) {
  constexpr int kPrice = 2;  // the layout's price column
  const ProductSeeds& s = Seeds();
  // Rounds up as PagesFor does. With 10005 live products it gives 501 pages, and the last one
  // holds 10005 - 20 * 500 = 5 rows.
  const UINT pages = static_cast<UINT>((s.live + 19) / 20);
  // The header reports an item's rectangle in its own client coordinates, while Click is given a
  // screen point, so the middle of the item is converted.
  auto headerPoint = [this](int column) {
    HWND header = Products().GetList().GetHeaderCtrl()->GetSafeHwnd();
    RECT r{};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(header, &p);
    return p;
  };
  // Masks out all but the two sort bits, so a column without an arrow gives 0.
  auto arrow = [this](int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Products().GetList().GetHeaderCtrl()->GetItem(column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  };
  Shown().Then([&] {
    CDlgProductManager& list = Products();
    pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgProductManager.png");
    EXPECT_EQ(PagesTextOf(list.GetSafeHwnd()), std::wstring(PagesFor(s.live, 20).GetString()));
    EXPECT_EQ(list.GetList().GetItemCount(), 20);
    Command(list, pager::kCmdLastPage);
    // GetCurrentPage counts from 0, hence the added 1.
    EXPECT_EQ(list.GetCurrentPage() + 1, pages);
    EXPECT_EQ(list.GetList().GetItemCount(), static_cast<int>(s.live - 20 * (pages - 1)));
    Command(list, pager::kCmdNextPage);  // nothing past the last
    EXPECT_EQ(list.GetCurrentPage() + 1, pages);
    // A page size of 0 is written back as 20; 500 is taken and kept for the cashier.
    ::SetDlgItemTextW(list.GetSafeHwnd(), pager::kEditPageSize, L"0");
    EnterIn(list, pager::kEditPageSize);
    return true;
  });
  script_.Then([&] {
    CDlgProductManager& list = Products();
    EXPECT_EQ(ControlText(list.GetSafeHwnd(), pager::kEditPageSize), L"20");
    ::SetDlgItemTextW(list.GetSafeHwnd(), pager::kEditPageSize, L"500");
    EnterIn(list, pager::kEditPageSize);
    return true;
  });
  script_.Then([&] {
    CDlgProductManager& list = Products();
    EXPECT_EQ(list.GetList().GetItemCount(), 500);
    EXPECT_EQ(PagesTextOf(list.GetSafeHwnd()), std::wstring(PagesFor(s.live, 500).GetString()));
    EXPECT_EQ(Env().Data().GetCashierSettingLong(Env().Sale().Station().cid,
                                                 CASHIER_SETTING_PRODUCT_MANAGER_ITEMS_PER_PAGE),
              500);
    // Leaving page 1 first gives the later check for page 0 its meaning: the sort itself has to
    // bring the list back to the start.
    Command(list, pager::kCmdLastPage);
    const POINT p = headerPoint(kPrice);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  // The sort runs in the query: page 1 starts with the cheapest of all, then the dearest.
  script_.Then([&] {
    CDlgProductManager& list = Products();
    EXPECT_EQ(arrow(kPrice), HDF_SORTUP);
    EXPECT_EQ(list.GetCurrentPage(), 0u);
    EXPECT_EQ(list.GetRowId(0), s.cab);
    pelk::testing::Advance(600);  // not a double click
    const POINT p = headerPoint(kPrice);
    pelk::testing::Click(p.x, p.y);
    return true;
  });
  script_.Then([&] {
    EXPECT_EQ(arrow(kPrice), HDF_SORTDOWN);
    EXPECT_EQ(Products().GetRowId(0), s.kabao);
    return true;
  });
  Run();
}

// A lookup is expected to return 0 for a known code, and 5 with a floating message naming the code
// for an unknown one.
TEST_F(ProductListTest, ScannedCodeIsLookedUpAndTypedDigitsSearch) {
  Shown().Then([&] {
    CDlgProductManager& list = Products();
    EXPECT_EQ(list.LookupBarcode(L"7700000000007"), 0u);
    EXPECT_EQ(list.LookupBarcode(L"123"), 5u);
    EXPECT_EQ(FloatMessage(), L"商品没有找到\n123");
    // Digits typed with the list focused are a scan, not a search.
    list.GetList().SetFocus();
    pelk::testing::TypeText(L"999");
    pelk::testing::Key(VK_RETURN);
    return true;
  });
  script_.Then([&] {
    EXPECT_EQ(FloatMessage(), L"商品没有找到\n999");
    // An unchanged total shows that the digits did not become a search filter.
    EXPECT_EQ(Products().GetTotalRows(), static_cast<UINT>(Seeds().live));
    return true;
  });
  Run();
}

// One attempt in the stock dialog: the texts typed and whether they are to be stored. The message
// is null for the stored case and is read only when stored is false.
struct StockCase {
  const char* name;
  const wchar_t* stock;
  const wchar_t* price;
  bool stored;
  const wchar_t* message;  // the refusal
};

TEST_F(ProductListTest, StockDialogStoresStockAndPriceAndRefusesWhatCannotBeHeld) {
  // Prices are kept in hundredths, so 12.5 is stored as 1250. 42949673 would be 4294967300, past
  // the unsigned 32-bit limit of 4294967295 and wrapping to 4. 21474836.48 would be 2147483648,
  // one more than a signed 32-bit value can hold.
  const StockCase cases[] = {
      {"stored", L"7", L"12.5", true, nullptr},
      {"negative price", L"7", L"-1", false, L"价格不能为负数"},
      {"beyond 32 bits", L"7", L"42949673", false, L"价格超出范围"},
      {"beyond the signed range", L"7", L"21474836.48", false, L"价格超出范围"},
      {"negative stock", L"-1", L"12.5", false, L"库存不能为负数"},
      {"not a number", L"7", L"12元", false, L"请输入有效的价格"},
  };
  // Every case gets its own product, so a stored change cannot disturb the starting values another
  // case relies on.
  std::vector<UINT> pids;
  for (const StockCase& c : cases) {
    (void)c;
    pids.push_back(
        Env().AddNamed((L"改库存" + std::to_wstring(pids.size())).c_str(), L"改库存长名", L"", 3000));
  }
  INT_PTR result = 0;
  Shown();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const StockCase& c = cases[i];
    const UINT pid = pids[i];
    // The number at the end of the name narrows the search to this case's product, putting it in
    // row 0 for ChangeStock. With single digits no name is contained in another, which would
    // change from the eleventh case on.
    script_.Then([&, i] {
      ::SetDlgItemTextW(Products().GetSafeHwnd(), ids::kEditSearch, (L"改库存" + std::to_wstring(i)).c_str());
      Command(Products(), ids::kCmdQuery);
      EXPECT_EQ(Products().GetRowId(0), pids[i]);
      return true;
    });
    // ChangeStock returns only once the dialog has closed, so it is posted and the script goes on
    // to work the dialog meanwhile.
    script_.Post([&] { result = Products().ChangeStock(0); });
    script_.Then([&, i] {
      if (i == 0)
        pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot("DlgChangeProductStock.png");
      EXPECT_EQ(ElementText(script_.DialogWnd(), stock::kNameText), L"改库存长名");
      EXPECT_EQ(ControlText(script_.DialogWnd(), stock::kEditPrice), L"30.00");
      EXPECT_EQ(ControlText(script_.DialogWnd(), stock::kEditStock), L"10");
      return true;
    });
    script_.Type(stock::kEditStock, c.stock).Type(stock::kEditPrice, c.price).Click(IDOK);
    // A refusal shows a box that has to be answered first. The product is then read afresh to
    // prove that price, stock and pModify are untouched, and Cancel closes the dialog that stayed
    // open.
    if (!c.stored) {
      AnswerBox();
      script_.Then([&, c, pid] {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(BoxTextSeen(c.message));
        EXPECT_NE(script_.DialogWnd(), nullptr) << "the dialog stays open";
        const CProduct stored = Env().Sale().ReadProduct(pid);
        EXPECT_EQ(stored.pPrice, 3000u);
        EXPECT_EQ(stored.pStock, 10);
        EXPECT_EQ(stored.pModify, 0);
        return true;
      });
      script_.Click(IDCANCEL);
    }
    // All cases share result, so it is checked here, before the next case's ChangeStock overwrites
    // it.
    script_.WaitClosed().Then([&, c, pid] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(result, c.stored ? IDOK : IDCANCEL);
      if (c.stored) {
        const CProduct stored = Env().Sale().ReadProduct(pid);
        EXPECT_EQ(stored.pPrice, 1250u);
        EXPECT_EQ(stored.pStock, 7);
        EXPECT_EQ(stored.pSalableStock, 7);
        EXPECT_EQ(stored.pModify, 1);
        // The row must show the new values without another search.
        EXPECT_EQ(Products().GetList().GetItemText(0, 2), CString(L"12.50/份"));
        EXPECT_EQ(Products().GetList().GetItemText(0, 3), CString(L"7箱"));
      }
      return true;
    });
  }
  Run();
}

// Both commands put up a box and return only after it is answered, so they are posted to the loop
// instead of being called within a step.
TEST_F(ProductListTest, StockUploadNeedsTheMainStockTillAndDownloadAsksFirst) {
  DWORD upload = 0, download = 0;
  Shown().Then([&] {
    PostToLoop([&] { upload = Products().UploadStock(); });
    return true;
  });
  AnswerBox();
  script_.Then([&] {
    PostToLoop([&] { download = Products().DownloadStock(); });
    return true;
  });
  AnswerBox(true);
  // The answered box may be gone before DownloadStock returns. 0 stands for not yet returned,
  // which works because the expected result is 34.
  script_.Until([&] { return download != 0; });
  Run();
  EXPECT_EQ(upload, 34u);
  EXPECT_TRUE(BoxSeen(L"系统提示", L"当前配置禁止上传本地库存！"));
  EXPECT_EQ(download, 34u);
  EXPECT_TRUE(BoxSeen(L"同步确认", L"下载云端库存会覆盖本地库存信息？"));
}

}  // namespace
}  // namespace cashier::tilltest
