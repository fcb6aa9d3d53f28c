/*
 * Seeds one till's data with orders whose numbers, times and states all follow from a day offset
 * and an index, then drives the real order list view over them. The constructor stores the rows
 * inside one transaction and records the ids tests ask for; Ready() holds only if no insert
 * failed. A test builds its script with Shown(), adds steps that fill in controls and query, and
 * only Run() sets the window going. The control helpers reach through View(), which dereferences
 * the view, so they belong in steps that run after the log-in.
 */
#include "cashier/tests/support/order_list_env.h"

#include "cashier/main/view_table.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/tests/support/skin_probe.h"
#include "cashier/ui/edit_windows.h"
#include "data/data_manager.h"
#include "data/records/delivery_company.h"
#include "data/records/order_product.h"
#include "data/records/setting.h"
#include "platform/afx/win/afx_time.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

// Counts back from today's local midnight in flat days of 86400 s: daysBack 2 takes off 172800.
// The clock is read on each call.
LONGLONG OrderListEnv::Midnight(int daysBack) {
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0).GetTime() - daysBack * 86400LL;
}

// Three digits each for day and index: daysBack 1 and n 7 give 1024010100001007. The length stays
// at 16 only while both are below 1000.
CString OrderListEnv::NumberOf(int daysBack, int n) {
  CString number;
  number.Format(L"1024010100%03d%03d", daysBack, n);
  return number;
}

// n has to be unique within its day, because the GUID and the number are built from the pair. It
// also sets price, receiver and time: n = 7 costs 1007 fen and is committed at 01:07.
UINT OrderListEnv::AddListOrder(int daysBack, int n, LPCWSTR status, int online, int hidden) {
  const TillEnv::Workstation& w = Sale().Station();
  COrder order;
  order.oBusinessId = w.bid;
  order.oCashierId = w.cid;
  order.oStationId = w.sid;
  order.oGuid.Format(L"G-%d-%d", daysBack, n);
  order.oNumber = NumberOf(daysBack, n);
  order.oStatus = status;
  order.oIsOnline = online;
  order.oDeliveryType = online ? L"EXPRESS" : L"INSTORE";
  order.oCancelable = 1;
  order.oIsComplete = CString(status) == L"COMPLETE";
  // Matches both CDELETE and BDELETE.
  order.oIsCancel = CString(status).Find(L"DELETE") >= 0;
  order.oPrice = order.oProductPrice = 1000 + static_cast<UINT>(n);
  order.oSubject = L"可乐";
  order.oReceiver.Format(L"顾客%d", n);
  order.oMobile.Format(L"1380000%04d", n);
  order.oCommitAt = Midnight(daysBack) + 3600 + 60LL * n;
  order.oHidden = hidden;
  // The id is left out of the written columns; order.id is read after AddOrder as the new row's
  // id.
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  // Overrides the receiver and mobile set above. The constructor adds the store orders first, so n
  // 0 to 4 are the first five of them.
  if (daysBack == 0 && !online && n < 5) {
    order.oReceiver = L"王小明";
    order.oMobile = L"13911112222";
    order.oCustomerNumber = L"VIP-7";
  }
  EXPECT_EQ(Data().AddOrder(order), 0u) << daysBack << "/" << n;
  return order.id;
}

OrderListEnv::OrderListEnv() {
  if (!PayTill::Ready()) return;
  CDataManager& data = Data();
  data.Begin();
  // One index runs through all of today's groups, so the online orders start at n = 30 and the
  // hidden one is n = 60, committed at 02:00.
  int n = 0;
  for (int i = 0; i < 30; ++i) o_.todayStore.push_back(AddListOrder(0, n++, L"WAIT_PAY", 0));
  for (int i = 0; i < 15; ++i) o_.todayOnline.push_back(AddListOrder(0, n++, L"WAIT_DELIVERY", 1));
  for (int i = 0; i < 10; ++i) AddListOrder(0, n++, L"COMPLETE", 0);
  for (int i = 0; i < 5; ++i) AddListOrder(0, n++, L"CDELETE", 0);
  o_.hidden = AddListOrder(0, n++, L"WAIT_PAY", 0, 1);
  n = 0;
  for (int i = 0; i < 40; ++i) AddListOrder(1, n++, L"WAIT_PAY", 0);
  for (int i = 0; i < 20; ++i) AddListOrder(1, n++, L"WAIT_RECEIVE", 1);
  for (int i = 0; i < 9; ++i) AddListOrder(1, n++, L"COMPLETE", 0);
  const LPCWSTR older[] = {L"COMPLETE", L"BDELETE", L"WAIT_DELIVERY", L"PAID", L"INIT"};
  // Day, status and online cycle with periods 3, 5 and 2, so 30 orders meet every combination and
  // 70 meet each at least twice. For example i = 7 is a WAIT_DELIVERY online order three days
  // back.
  for (int i = 0; i < 70; ++i) AddListOrder(2 + i % 3, i, older[i % 5], i % 2);
  data.Commit();

  o_.packaged = o_.todayOnline.front();
  COrderProduct line;
  line.opOrderId = o_.packaged;
  line.opBusinessId = Sale().Station().bid;
  line.opProductId = Sale().Catalogue().cola;
  line.opName = L"可乐";
  line.opCount = 1;
  line.opPrice = 300;
  line.opPackageNumber = L"PKG-0001";
  line.opStatus = L"INIT";
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  EXPECT_EQ(data.AddOrderProduct(line), 0u);

  // Each entry points at the field of o_ that receives the new company's id.
  const struct {
    LPCWSTR code, name;
    UINT* id;
  } companies[] = {{L"EMS", L"邮政快递", &o_.express}, {L"SF", L"顺丰速运", &o_.shunfeng}};
  for (const auto& c : companies) {
    CDeliveryCompany company;
    company.dcCode = c.code;
    company.dcName = c.name;
    company.m_ullMask = DeliveryCompanyCol::kAll & ~DeliveryCompanyCol::id;
    EXPECT_EQ(data.AddDeliveryCompany(company), 0u);
    *c.id = company.id;
  }
  // EXPECT records a failure and carries on, so the outcome of all the inserts is gathered here.
  seeded_ = !::testing::Test::HasFailure();
}

// Also null when the view is of another class, since the downcast checks it.
CDlgOrderManager* OrderListView(CPelkCashierDlg& dlg) {
  return dlg.IsLoggedIn() ? DYNAMIC_DOWNCAST(CDlgOrderManager, dlg.GetView(VIEW_ORDER_LIST)) : nullptr;
}

std::vector<std::wstring> ColumnTexts(CDlgOrderManager& view, int column) {
  std::vector<std::wstring> texts;
  CXListCtrl& list = view.GetList();
  for (int i = 0; i < list.GetItemCount(); ++i) texts.emplace_back(list.GetItemText(i, column).GetString());
  return texts;
}

std::wstring PagesText(CDlgOrderManager& view) { return ElementText(view.GetSafeHwnd(), L"pager/pages"); }

// --- OrderListTest ---

OrderListEnv* OrderListTest::s_env = nullptr;

void OrderListTest::SetUpTestSuite() {
  // Comes before the first test's window, whose ChangeView needs the class.
  SetViewClass(VIEW_ORDER_LIST, RUNTIME_CLASS(CDlgOrderManager));
  s_env = new OrderListEnv();
}

void OrderListTest::TearDownTestSuite() {
  delete s_env;
  s_env = nullptr;
}

void OrderListTest::SetUp() {
  ASSERT_TRUE(s_env != nullptr && s_env->Ready());
  // Every test starts from the default filter.
  CSetting filter;
  filter.sSection = L"DlgOrderManager";
  // Matches by section alone, so every setting stored under it goes, whatever its key.
  filter.m_ullWhere = SettingCol::sSection;
  LONG rows = 0;
  if (Env().Data().GetSettingCount(filter, static_cast<LPCTSTR>(nullptr), rows) == 0 && rows > 0) {
    EXPECT_EQ(Env().Data().DeleteSetting(filter), 0u);
  }
  s_env->Sale().Till().TakeLog();
}

MainScript& OrderListTest::Shown() {
  return script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([this] {
        // Later steps depend on the view, so without it the dialog is ended rather than left
        // running.
        if (dlg_.ChangeView(VIEW_ORDER_LIST) == nullptr) {
          ADD_FAILURE() << "the order list did not come up";
          dlg_.EndDialog(IDABORT);
        }
        return true;
      });
}

void OrderListTest::Run() {
  // Queued last, so the window closes after the steps the test added.
  script_.End(dlg_);
  script_.Run(dlg_);
}

void OrderListTest::SetText(int id, const std::wstring& text) {
  ::SetDlgItemTextW(View().GetSafeHwnd(), id, text.c_str());
}

// BM_SETCHECK changes the state without sending BN_CLICKED, so no click handler runs.
void OrderListTest::SetCheck(int id, bool checked) {
  ::SendDlgItemMessageW(View().GetSafeHwnd(), id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Sent, not posted: the view's handler has finished when this returns.
void OrderListTest::Query() { View().SendMessage(WM_COMMAND, MAKEWPARAM(32806, BN_CLICKED), 0); }

void OrderListTest::EnterIn(int id) {
  HWND control = ::GetDlgItem(View().GetSafeHwnd(), id);
  ::SetFocus(control);
  // The key goes to the window with the focus, hence SetFocus first; Pump then handles it before
  // the caller looks at the result.
  pelk::testing::Key(VK_RETURN);
  pelk::testing::Pump();
}

}  // namespace cashier::tilltest
