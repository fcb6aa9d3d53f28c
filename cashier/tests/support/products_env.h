// A till with a shop's catalogue for the products and stock view's tests: a
// PayTill (the clerk holds a cloud token; the business's cloud user too, for
// sync runs) with 10,000 products added in one transaction and a few made to
// be searched for, and stock allocations of two stations.
//
//   bulk        "商品00000".."商品09999", pinyin "sp00000".., price 1000 + i % 5000, stock 10
//   cab         name "Cab可乐", price 1 (the cheapest)
//   slab        long name "苏打水Slab"
//   kabao       pinyin "kabaozi", price 999999 (the dearest)
//   deletedAb   name "abc", deleted
//   percent     "100%果汁", underscore "a_b", bang "c!d", quote "x' OR '1'='1特饮"
//   allocations rid 100 (stock 10 of "商品00001") and 101 of this station, rid 102 of station 999
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/pay_cloud.h"
#include "platform/afx/win/list_ctrl.h"

class CDlgProductMain;
class CDlgProductManager;
class CDlgStockAllocationManager;
struct CRuntimeClass;

namespace cashier::tilltest {

struct ProductSeeds {
  UINT cab = 0, slab = 0, kabao = 0, deletedAb = 0;
  UINT percent = 0, underscore = 0, bang = 0, quote = 0;
  UINT received = 0;  // "商品00001", the product of allocation rid 100
  UINT alloc100 = 0, alloc101 = 0, alloc102 = 0;
  LONG live = 0;  // products not deleted
};

class ProductsEnv : public PayTill {
 public:
  static constexpr int kBulk = 10000;
  ProductsEnv();
  bool Ready() const { return PayTill::Ready() && seeded_; }
  const ProductSeeds& Seeds() const { return s_; }
  UINT AddNamed(LPCWSTR name, LPCWSTR longName, LPCWSTR pinyin, UINT price, int deleted = 0);
  UINT AddAllocation(UINT rid, UINT sid, UINT pid, int count);
  // The cashier's main-stock flag, read by the main window at log-in (the
  // cashier keeps the products view on).
  void SetMainStock(int on);

 private:
  ProductSeeds s_;
  bool seeded_ = false;
};

// The row texts of one column of a list.
std::vector<std::wstring> ListColumn(CListCtrl& list, int column);
std::wstring PagesTextOf(HWND page);

// One till per suite; each test runs its own main window logged in as
// "clerk" and showing the products and stock view once Shown() has run.
class ProductsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  ProductsEnv& Env() { return *s_env; }
  const ProductSeeds& Seeds() { return s_env->Seeds(); }
  PayScript& Shown();
  CDlgProductMain& View();
  CDlgProductManager& Products();
  CDlgStockAllocationManager& Allocations();
  void Command(CWnd& page, int id);
  // Presses Enter in a control of a page (handled once the step returns).
  void EnterIn(CWnd& page, int id);
  // Waits for a message box and answers it (its first button, or with `no`
  // the second), keeping its caption and texts.
  PayScript& AnswerBox(bool no = false);
  bool BoxSeen(const std::wstring& caption, const std::wstring& text) const;
  bool BoxTextSeen(const std::wstring& text) const;
  void Run();

  static ProductsEnv* s_env;
  static CRuntimeClass* s_savedView;
  CPelkCashierDlg dlg_;
  PayScript script_;
  struct Box {
    std::wstring caption;
    std::vector<std::wstring> texts;
  };
  std::vector<Box> boxes_;
};

}  // namespace cashier::tilltest
