/*
 * Fills a till's database with a large catalogue once per suite, then lets each test drive the
 * products view of its own main window. The constructor of ProductsEnv does the seeding, and its
 * success decides Ready(), which SetUp asserts before every test. The tests share that database,
 * so SetUp puts back the settings and the main-stock flag an earlier test may have changed. Shown,
 * AnswerBox and Run only queue steps or start the script, while View, Products and Allocations
 * need the view to exist and so belong inside steps that follow Shown.
 */
#include "cashier/tests/support/products_env.h"

#include <algorithm>

#include "cashier/main/view_table.h"
#include "cashier/products/dlg_product_main.h"
#include "cashier/products/dlg_product_manager.h"
#include "cashier/products/dlg_stock_allocation_manager.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/product_stock_allocation.h"
#include "data/records/setting.h"
#include "data/records/user.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

UINT ProductsEnv::AddNamed(LPCWSTR name, LPCWSTR longName, LPCWSTR pinyin, UINT price, int deleted) {
  CProduct p;
  p.pBusinessId = Sale().Station().bid;
  p.CreateGuid();
  p.pName = name;
  p.pLongName = longName;
  p.pPinyin = pinyin;
  p.pPublish = p.pOnSale = 1;
  p.pOriginPrice = p.pPrice = price;
  p.pUnit = L"份";
  p.pStock = p.pSalableStock = 10;
  p.pStockUnit = L"箱";
  p.pDelete = deleted;
  p.m_ullMask = ProductCol::kAll & ~ProductCol::id;
  EXPECT_EQ(Data().AddProduct(p), 0u) << win::ToUtf8(name);
  return p.id;
}

// Reads the product back first, because the allocation carries its own copy of the GUID and name.
// The batch number comes from rid, so 100 gives "B100".
UINT ProductsEnv::AddAllocation(UINT rid, UINT sid, UINT pid, int count) {
  const CProduct product = Sale().ReadProduct(pid);
  CProductStockAllocation a;
  a.psaRid = rid;
  a.psaBusinessId = Sale().Station().bid;
  a.psaStationId = sid;
  a.psaProductId = pid;
  a.psaProductGuid = product.pGuid;
  a.psaProductName = product.pName;
  a.psaBatchNumber.Format(L"B%u", rid);
  a.psaCount = count;
  a.m_ullMask = ProductStockAllocationCol::kAll & ~ProductStockAllocationCol::id;
  EXPECT_EQ(Data().AddProductStockAllocation(a), 0u) << rid;
  return a.id;
}

// The mask names the two columns to write and the where bits pick the row by id, so the cashier's
// other settings stay as they are.
void ProductsEnv::SetMainStock(int on) {
  CCashier cashier;
  cashier.id = Sale().Station().cid;
  cashier.cMainStock = on;
  cashier.cEnableProductMan = 1;  // the view is offered only then
  cashier.m_ullMask = CashierCol::cMainStock | CashierCol::cEnableProductMan;
  cashier.m_ullWhere = CashierCol::id;
  EXPECT_EQ(Data().SetCashier(cashier), 0u);
}

ProductsEnv::ProductsEnv() {
  if (!PayTill::Ready()) return;
  CDataManager& data = Data();
  const TillEnv::Workstation& w = Sale().Station();
  // The business's cloud user, whose token the sync runs use.
  CUser boss;
  boss.id = 501;
  boss.uBusinessId = w.bid;
  boss.uUsername = L"boss";
  boss.uAccessToken = L"T-BOSS";
  boss.uIsExpired = 0;
  boss.m_ullMask = UserCol::kAll;
  EXPECT_EQ(data.AddUser(boss), 0u);

  // One transaction spans the bulk rows, which spares a commit per insert. If it cannot begin,
  // seeded_ stays false and Ready() reports it.
  if (data.Begin() != 0) {
    ADD_FAILURE() << "no transaction";
    return;
  }
  CProduct p;
  p.pBusinessId = w.bid;
  p.pPublish = p.pOnSale = 1;
  p.pUnit = L"份";
  p.pStockUnit = L"箱";
  p.pStock = p.pSalableStock = 10;
  p.m_ullMask = ProductCol::kAll & ~ProductCol::id;
  // One record is reused for all rows, so each pass needs a fresh GUID and sets every field that
  // differs. For i = 1234 the name ends in 01234, the barcode is 77 followed by eleven digits, and
  // the price is 2234. The price wraps at i = 5000, back to 1000.
  for (int i = 0; i < kBulk; ++i) {
    p.CreateGuid();
    p.pName.Format(L"商品%05d", i);
    p.pLongName = p.pName;
    p.pPinyin.Format(L"sp%05d", i);
    p.pBarcode.Format(L"77%011d", i);
    p.pOriginPrice = p.pPrice = 1000 + static_cast<UINT>(i % 5000);
    if (data.AddProduct(p) != 0) {
      ADD_FAILURE() << "bulk product " << i;
      break;
    }
    // Kept for allocation 100 below, which needs the id of a product already stored.
    if (i == 1) s_.received = p.id;
  }
  EXPECT_EQ(data.Commit(), 0u);

  s_.cab = AddNamed(L"Cab可乐", L"Cab可乐", L"kele", 1);
  s_.slab = AddNamed(L"苏打水", L"苏打水Slab", L"sudashui", 500);
  s_.kabao = AddNamed(L"烤包子", L"烤包子", L"kabaozi", 999999);
  s_.deletedAb = AddNamed(L"abc", L"abc", L"abc", 100, 1);
  s_.percent = AddNamed(L"100%果汁", L"100%果汁", L"guozhi", 600);
  s_.underscore = AddNamed(L"a_b", L"a_b", L"", 700);
  s_.bang = AddNamed(L"c!d", L"c!d", L"", 800);
  s_.quote = AddNamed(L"x' OR '1'='1特饮", L"特饮", L"teyin", 900);
  // Counted after the named products are in, so the total covers them except the deleted one,
  // along with whatever the till held before.
  CProduct live;
  live.pDelete = 0;
  live.m_ullWhere = ProductCol::pDelete;
  EXPECT_EQ(data.GetProductCount(live, static_cast<LPCTSTR>(nullptr), s_.live), 0u);

  s_.alloc100 = AddAllocation(100, w.sid, s_.received, 5);
  s_.alloc101 = AddAllocation(101, w.sid, s_.cab, 3);
  s_.alloc102 = AddAllocation(102, 999, s_.slab, 4);
  // Failures recorded by the helpers' EXPECT checks count here too, so a partly filled catalogue
  // never reports ready.
  seeded_ = !::testing::Test::HasFailure();
}

std::vector<std::wstring> ListColumn(CListCtrl& list, int column) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < list.GetItemCount(); ++i) texts.emplace_back(list.GetItemText(i, column).GetString());
  return texts;
}

std::wstring PagesTextOf(HWND page) { return ElementText(page, L"pager/pages"); }

// --- ProductsTest ---

ProductsEnv* ProductsTest::s_env = nullptr;
CRuntimeClass* ProductsTest::s_savedView = nullptr;

void ProductsTest::SetUpTestSuite() {
  // The view table outlives the suite, so the class it held is kept for TearDownTestSuite to put
  // back.
  s_savedView = SetViewClass(VIEW_PRODUCT, RUNTIME_CLASS(CDlgProductMain));
  s_env = new ProductsEnv();
}

void ProductsTest::TearDownTestSuite() {
  delete s_env;
  s_env = nullptr;
  SetViewClass(VIEW_PRODUCT, s_savedView);
}

void ProductsTest::SetUp() {
  ASSERT_TRUE(s_env != nullptr && s_env->Ready());
  // Every test starts from the default page size and column layout.
  Env().Data().ExecSQL(
      L"DELETE FROM pelkSetting WHERE sSection IN ('DlgProductManager',"
      L"'PelkProductListColumns','PelkStockAlocationListColumns')");
  s_env->SetMainStock(0);
  s_env->Sale().Till().TakeLog();
}

// Queues the log-in and the opening of the view; nothing happens until Run. When the view does not
// come up, the step adds the till's error log to the failure and ends the main window, so the
// script does not go on against a missing view.
PayScript& ProductsTest::Shown() {
  return script_.Login(dlg_).Then([this] {
    if (dlg_.ChangeView(VIEW_PRODUCT) == nullptr) {
      std::string errors;
      for (const LogLine& line : s_env->Sale().Till().Log())
        if (line.level == 'e') errors += win::ToUtf8(line.function + L": " + line.text) + "\n";
      ADD_FAILURE() << "the products view did not come up\n" << errors;
      dlg_.EndDialog(IDABORT);
    }
    return true;
  });
}

CDlgProductMain& ProductsTest::View() {
  return *DYNAMIC_DOWNCAST(CDlgProductMain, dlg_.GetView(VIEW_PRODUCT));
}
CDlgProductManager& ProductsTest::Products() { return *View().GetProductList(); }
CDlgStockAllocationManager& ProductsTest::Allocations() { return *View().GetAllocationList(); }

// SendMessage returns after the handler has finished, so a step can check the result on its next
// line. A command that opens a modal box would hold the step until that box closes.
void ProductsTest::Command(CWnd& page, int id) {
  ::SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Focus goes first because the key reaches whichever window has it.
void ProductsTest::EnterIn(CWnd& page, int id) {
  ::SetFocus(::GetDlgItem(page.GetSafeHwnd(), id));
  pelk::testing::Key(VK_RETURN);
}

// The step is polled, returning false until a box is up. It passes over the main window, hidden
// windows and the program's own dialogs.
PayScript& ProductsTest::AnswerBox(bool no) {
  return script_.Until([this, no] {
    HWND active = ::GetActiveWindow();
    if (active == nullptr || active == dlg_.GetSafeHwnd() || !::IsWindowVisible(active)) return false;
    // Only windows owned by a C++ object are in the permanent map, so a system message box gives
    // null here and goes on to be answered.
    if (dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active)) != nullptr) return false;
    wchar_t caption[128] = {};
    ::GetWindowTextW(active, caption, 128);
    // Moves the focus from the first button to the second before Enter presses it.
    if (no) pelk::testing::Key(VK_RIGHT);
    boxes_.push_back(Box{caption, pelk::testing::AnswerMessageBox(active, VK_RETURN)});
    return true;
  });
}

// Caption and text must both match exactly, and within the same box.
bool ProductsTest::BoxSeen(const std::wstring& caption, const std::wstring& text) const {
  for (const Box& box : boxes_) {
    if (box.caption != caption) continue;
    for (const std::wstring& t : box.texts)
      if (t == text) return true;
  }
  return false;
}

bool ProductsTest::BoxTextSeen(const std::wstring& text) const {
  for (const Box& box : boxes_)
    if (std::find(box.texts.begin(), box.texts.end(), text) != box.texts.end()) return true;
  return false;
}

// Ending the main window is queued last, so a test adds all its steps before calling this.
void ProductsTest::Run() {
  script_.End(dlg_);
  script_.Run(dlg_);
}

}  // namespace cashier::tilltest
