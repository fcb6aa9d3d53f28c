/*
 * Seeds members, card definitions and member cards straight into the till's database, and drives
 * the member view's card list for the cases. A suite shares one SaleEnv and one set of seeded
 * cards, so a case that uses up a card changes it for the cases after it unless it is restored.
 * SetUp only queues the log-in and the switch to the member view; the case adds its own steps, and
 * Run plays them all. The readers of the list go through view_ and work only from steps that run
 * after that switch.
 */
#include "cashier/tests/support/cards_env.h"

#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_card_list.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/skin_ids/dlg_customer_card_list_ids.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {

namespace {

namespace ids = cashier::skin_ids::dlg_customer_card_list;

UINT AddDefinition(SaleEnv& env, LPCWSTR guid, LPCWSTR type, LPCWSTR title) {
  CCard def;
  def.cBusinessId = env.Station().bid;
  def.cGuid = guid;
  def.cType = type;
  def.cTitle = title;
  def.cSubtitle = L"全场通用";
  def.cColor = L"#E4393C";
  def.cDescription = CString(title) + L"的说明";
  def.cDetail = L"每单限用一张";
  // Every column but id is written; the id is read from the record once the insert has filled it
  // in.
  def.m_ullMask = CardCol::kAll & ~CardCol::id;
  EXPECT_EQ(env.Data().AddCard(def), 0u);
  return def.id;
}

// Creation time of the newest card, in seconds. It is not reset between suites, so the order holds
// across all cards made in the process. It starts 32800 s before kCardBegin.
LONGLONG g_created = 1735700000;

}  // namespace

UINT AddCustomerCard(SaleEnv& env, UINT member, UINT definition, LPCWSTR type, LPCWSTR code, int usable) {
  CCustomerCard card;
  card.ccBusinessId = env.Station().bid;
  card.ccCardId = definition;
  card.ccGuid.Format(L"CC-%s", code);
  card.ccCustomerId = member;
  card.ccType = type;
  card.ccCode = code;
  card.ccStatus = usable ? L"GET" : L"CONSUME";
  card.ccUsable = usable;
  card.ccBeginTime = kCardBegin;
  card.ccEndTime = kCardEnd;
  // Oldest first in the list: each card a second after the one before.
  card.created_at = card.updated_at = ++g_created;
  card.m_ullMask = CustomerCardCol::kAll & ~CustomerCardCol::id;
  EXPECT_EQ(env.Data().AddCustomerCard(card), 0u);
  return card.id;
}

CardsFixture SeedCards(SaleEnv& env) {
  CardsFixture f;
  f.none = env.AddMember(L"C0000", L"无券", L"13900000000", 0, 0);
  f.one = env.AddMember(L"C0001", L"一券", L"13900000001", 0, 0);
  f.many = env.AddMember(L"C0045", L"多券", L"13900000045", 0, 0);
  f.coupon = AddDefinition(env, L"CD-COUPON", L"GENERAL_COUPON", L"满100减10");
  f.discount = AddDefinition(env, L"CD-DISCOUNT", L"DISCOUNT", L"八折券");
  f.gift = AddDefinition(env, L"CD-GIFT", L"GIFT", L"赠饮券");
  f.cash = AddDefinition(env, L"CD-CASH", L"CASH", L"20元代金券");

  f.unusableCard = AddCustomerCard(env, f.none, f.coupon, L"GENERAL_COUPON", L"USED-01", 0);
  f.giftCard = AddCustomerCard(env, f.one, f.gift, L"GIFT", L"GC-0001", 1);
  f.voucherCard = AddCustomerCard(env, f.many, f.cash, L"CASH", L"V-0001", 1);
  f.usedOnceCard = AddCustomerCard(env, f.many, f.coupon, L"GENERAL_COUPON", L"K-01", 1);
  // Only the two counts are in the mask, so the other columns of the stored coupon stay as
  // inserted. With 1 of 3 uses spent it remains usable.
  CCustomerCard usedOnce;
  usedOnce.id = f.usedOnceCard;
  usedOnce.ccRepeatCount = 3;
  usedOnce.ccConsumeCount = 1;
  usedOnce.m_ullMask = CustomerCardCol::ccRepeatCount | CustomerCardCol::ccConsumeCount;
  usedOnce.m_ullWhere = CustomerCardCol::id;
  EXPECT_EQ(env.Data().SetCustomerCard(usedOnce), 0u);
  const struct {
    UINT def;
    LPCWSTR type;
  } kinds[] = {{f.coupon, L"GENERAL_COUPON"}, {f.discount, L"DISCOUNT"}, {f.gift, L"GIFT"}};
  // i runs from 2 to 44, which makes 43 cards; with the voucher and K-01 the member holds 45. The
  // remainder picks the kind: K-02 is a gift, K-03 a coupon, K-04 a discount, K-05 a gift again.
  for (int i = 2; i < 45; ++i) {
    CString code;
    code.Format(L"K-%02d", i);
    AddCustomerCard(env, f.many, kinds[i % 3].def, kinds[i % 3].type, code, 1);
  }
  return f;
}

CCustomerCard StoredCustomerCard(SaleEnv& env, UINT ccid) {
  CCustomerCard card;
  card.id = ccid;
  card.m_ullMask = CustomerCardCol::kAll;
  card.m_ullWhere = CustomerCardCol::id;
  EXPECT_EQ(env.Data().GetCustomerCard(card), 0u) << ccid;
  return card;
}

// Writes the three state columns only; the repeat and consume counts keep their stored values.
void RestoreCard(SaleEnv& env, UINT ccid) {
  CCustomerCard card;
  card.id = ccid;
  card.ccUsable = 1;
  card.ccStatus = L"GET";
  card.ccIsConsume = 0;
  card.m_ullMask = CustomerCardCol::ccUsable | CustomerCardCol::ccStatus | CustomerCardCol::ccIsConsume;
  card.m_ullWhere = CustomerCardCol::id;
  EXPECT_EQ(env.Data().SetCustomerCard(card), 0u);
}

// --- CardsViewTest ---

SaleEnv* CardsViewTest::env_ = nullptr;
CardsFixture CardsViewTest::cards_;

// When the till is not ready nothing is seeded, and the assertion in SetUp then fails each case
// before it touches the window.
void CardsViewTest::SetUpTestSuite() {
  env_ = new SaleEnv();
  if (env_->Ready()) cards_ = SeedCards(*env_);
}

void CardsViewTest::TearDownTestSuite() {
  delete env_;
  env_ = nullptr;
}

// Clearing the cloud's requests first makes ListRequests count from this case's own log-in on.
// view_ stays null until the last step queued here has run.
void CardsViewTest::SetUp() {
  ASSERT_TRUE(env_->Ready());
  Cloud().ClearRequests();
  ASSERT_EQ(env_->GiveClerkCloudToken(), 0u);
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([this] {
        view_ = dynamic_cast<CDlgCustomerMain*>(dlg_.ChangeView(VIEW_CUSTOMER));
        // The steps that follow use view_ without a check, so the window is ended here when the
        // member view did not come up.
        if (view_ == nullptr) {
          ADD_FAILURE() << "no member view";
          dlg_.EndDialog(IDABORT);
        }
        return true;
      });
}

void CardsViewTest::Run() {
  script_.End(dlg_);
  script_.Run(dlg_);
}

CDlgCustomerCardList& CardsViewTest::List() { return *view_->GetCardList(); }
HWND CardsViewTest::ListWnd() { return view_->GetCardList()->GetSafeHwnd(); }

void CardsViewTest::Show(LPCWSTR number) { EXPECT_EQ(view_->FindMember(number), 0u) << win::ToUtf8(number); }

std::wstring CardsViewTest::PagesText() { return ElementText(ListWnd(), skin_ids::list_pager::kPagesText); }

std::wstring CardsViewTest::Cell(int row, int column) {
  return List().GetList().GetItemText(row, column).GetString();
}

int CardsViewTest::Rows() { return List().GetList().GetItemCount(); }

// Asks the list's update handler without a real control: the probe stands in for the menu item or
// button and notes what the handler passes to Enable. With FALSE, DoUpdate does not call Enable by
// itself when there is no handler, so a command nobody handles reads as disabled.
bool CardsViewTest::Enabled(UINT command) {
  struct Probe : CCmdUI {
    void Enable(BOOL on) override {
      enabled = on != FALSE;
      // The base class sets this flag in its own Enable; the override has to do the same so that
      // DoUpdate knows a handler has decided.
      m_bEnableChanged = TRUE;
    }
    bool enabled = false;
  } probe;
  probe.m_nID = command;
  probe.DoUpdate(&List(), FALSE);
  return probe.enabled;
}

// Two clicks at the same point in quick succession make the double click. The point is 30 pixels
// into the row and at half its height, converted from the list's coordinates to the screen's. The
// row must be scrolled into view for the clicks to hit it.
void CardsViewTest::DoubleClickRow(int row) {
  RECT r{};
  List().GetList().GetItemRect(row, &r, LVIR_BOUNDS);
  POINT p{r.left + 30, (r.top + r.bottom) / 2};
  ::ClientToScreen(List().GetList().GetSafeHwnd(), &p);
  pelk::testing::Click(p.x, p.y);
  pelk::testing::Click(p.x, p.y);
}

int CardsViewTest::ListRequests() {
  int n = 0;
  for (const auto& request : Cloud().Requests()) n += request.path == "/ccard/list";
  return n;
}

}  // namespace cashier::tilltest
