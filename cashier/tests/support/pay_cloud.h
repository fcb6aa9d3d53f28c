// The pay dialogs' tests: a till ready to take payments through the cloud
// (a SaleEnv whose clerk holds a cloud token and whose cashier has every pay
// kind on), the shared fake cloud answering the pay paths with scripted
// sequences per path (a reply, a refusal with a server code, or silence until
// released), readers of what was sent, and a script that opens a pay dialog
// over the running main window and drives it with real input.
//
//   cloud_.Script(kCashPayPath, {PayCloud::Accepted(8850)});
//   script_.Login(main_).Then(...seed, load the order...).Show(dlg).Type(1018, L"M0001")
//       .Click(IDOK).WaitClosed().End(main_).Run(main_);
//
// Seeded by PayTill: the member "M0001" of SaleEnv (balance 100.00, 320
// points), the coupon "CP-0001" and the voucher "V-0001" (the cloud knows
// them: scripts answer for them). Orders: SeedMemberOrder, SeedPlainOrder,
// SeedRechargeOrder.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "testing/fake_cloud/fake_cloud.h"

namespace Json {
class Value;
}

namespace cashier::tilltest {

// The cloud paths the pay dialogs reach.
inline constexpr char kAddOrderPath[] = "/order/add";
inline constexpr char kPaidStatusPath[] = "/order/paidstat";
inline constexpr char kCancelOrderPath[] = "/order/cancel";
inline constexpr char kCashPayPath[] = "/cashpay";
inline constexpr char kCustomerPayPath[] = "/cpay";
inline constexpr char kPointPayPath[] = "/ptpay";
inline constexpr char kCashCardPayPath[] = "/ccpay";
inline constexpr char kCardPayPath[] = "/cardpay";
inline constexpr char kWxMicroPayPath[] = "/wxpay/mpay";
inline constexpr char kWxQueryPath[] = "/wxpay/query";
inline constexpr char kAlipayBarPayPath[] = "/alipay/barpay";
inline constexpr char kAlipayQueryPath[] = "/alipay/query";
inline constexpr char kAddPointPath[] = "/pt/add";
inline constexpr char kReducePointPath[] = "/pt/reduce";
inline constexpr char kDeliveryPath[] = "/order/delivery";
inline constexpr char kGetMemberPath[] = "/customer/get";

inline constexpr wchar_t kMemberNumber[] = L"M0001";
inline constexpr wchar_t kCouponCode[] = L"CP-0001";
inline constexpr wchar_t kVoucherCode[] = L"V-0001";

// One scripted answer of a path: built from the request it answers.
struct CloudAnswer {
  std::function<pelk::testing::ScriptedReply(const pelk::testing::RecordedRequest&)> reply;
  // No answer until PayCloud::Release; then the reply, or without one the
  // connection drops.
  bool silent = false;
};

// The pay paths of the shared fake cloud while it lives. Each path answers
// its script's steps in turn, then its default (an accepted payment, an
// uploaded order, a paid order; a refusal for the rest).
class PayCloud {
 public:
  PayCloud();
  ~PayCloud();  // releases what is held and removes the routes
  PayCloud(const PayCloud&) = delete;
  PayCloud& operator=(const PayCloud&) = delete;

  void Script(const std::string& path, std::vector<CloudAnswer> steps);
  void SetDefault(const std::string& path, CloudAnswer answer);
  // Lets every silent answer go (the client then sees its connection drop,
  // as when the transfer's time-out ends it) and every later one at once.
  void Release();
  // Silent answers being held right now.
  int Held() const;

  // --- Answers ---
  // A payment accepted: {"payment":{"totalFee":fee},"order":{"id":rid}} plus
  // a "customer" with the balance and points when given (>= 0).
  static CloudAnswer Accepted(UINT fee, UINT rid = 9001, int remainAmount = -1, int remainPoint = -1);
  // A payment accepted for the fee the request carried, as the cloud books it.
  static CloudAnswer Echoed(UINT rid = 9001);
  // A refusal with the server's code and text: 30003 gives result 44, 30026 result 58.
  static CloudAnswer Refused(int serverCode, const std::string& text);
  static CloudAnswer OrderPaid() { return Refused(30003, "订单已支付"); }
  static CloudAnswer PayTooHigh() { return Refused(30026, "支付金额超过订单金额"); }
  static CloudAnswer Failed(const std::string& text = "操作失败") { return Refused(10015, text); }
  static CloudAnswer Silent();
  // Silent until released, then the answer (a payment the cloud books late).
  static CloudAnswer Late(CloudAnswer answer);
  // The order upload: accepted with the cloud's id, or known already (30016).
  static CloudAnswer Uploaded(UINT rid = 7001);
  static CloudAnswer AlreadyUploaded();
  // The paid state of the order asked for (its GUID echoed).
  static CloudAnswer PaidState(int isPaid, UINT paidAmount);
  // Paid, with the cloud's payment of that amount listed under its number.
  static CloudAnswer PaidWithPayment(UINT paidAmount, const std::string& number);
  static CloudAnswer Raw(const std::string& json);
  // The order delivered (its number echoed); the cloud's id for the delivery
  // record when not 0.
  static CloudAnswer Delivered(UINT deliveryRid = 0);

  // --- What was sent ---
  std::vector<pelk::testing::RecordedRequest> Requests(const std::string& path) const;
  size_t Count(const std::string& path) const { return Requests(path).size(); }
  // The JSON body of the i-th request of the path (null when none).
  Json::Value Body(const std::string& path, size_t i = 0) const;
  // The JSON bodies of every request of the path so far.
  std::vector<Json::Value> Bodies(const std::string& path) const;
  // A form field of the i-th request of the path ("" when none).
  std::string Field(const std::string& path, const char* name, size_t i = 0) const;
  void ClearRequests();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// A SaleEnv ready for cloud payments: the clerk holds the cloud token
// "T-PAY", the cashier has every pay kind on and prints no bills.
class PayTill {
 public:
  explicit PayTill(TillOptions options = {});
  SaleEnv& Sale() { return sale_; }
  CDataManager& Data() { return sale_.Data(); }
  bool Ready() const { return ready_; }

  // Orders as the order view leaves them (call after log-in): 88.50 of cola.
  UINT SeedMemberOrder(UINT price = 8850);
  UINT SeedPlainOrder(UINT price = 8850);
  // A member card recharge of the amount.
  UINT SeedRechargeOrder(UINT amount = 5000);
  // The order as stored, lines loaded (a test failure when it cannot be read).
  COrder LoadOrder(UINT oid);
  // The member as stored (by number).
  CCustomer LoadMember(LPCWSTR number = kMemberNumber);
  // Orders of a type (for the direct payments' "ONLYPAY").
  std::vector<COrder> OrdersOfType(LPCWSTR type);

 private:
  SaleEnv sale_;
  bool ready_ = false;
};

// A MainScript for pay dialogs: message boxes are answered only where a
// step asks for one (the pay dialog itself is a modal window the plain
// script would take for a box); a dialog is opened from a posted message,
// so its modal loop runs outside the script's steps.
class PayScript {
 public:
  PayScript();
  ~PayScript();

  MainScript& Script() { return script_; }
  PayScript& Then(std::function<bool()> step);
  PayScript& Until(std::function<bool()> condition) { return Then(std::move(condition)); }
  PayScript& Login(CPelkCashierDlg& main);
  // Opens the dialog modally (DoModal, from the main window's loop) and
  // waits until it shows; Result() is its modal result once it closed.
  // WaitClosed waits for the end of the dialog of Show or Post.
  PayScript& Show(CDialog& dlg);
  // Runs fn from the main window's loop (a pay view command, say), then
  // waits until a window of class CDialog other than the main window is active.
  PayScript& Post(std::function<void()> fn);
  // Focuses the control, selects its text and types the text (as typed).
  PayScript& Type(int id, const std::wstring& text);
  // Keys as a scanner sends them, to whichever window has the focus: one key
  // per character, then Enter.
  PayScript& Scan(const std::wstring& code, bool enter = true);
  PayScript& Key(WORD vk);
  PayScript& Click(int id);
  // Waits until the dialog's status line reads the text.
  PayScript& WaitStatus(const std::wstring& text);
  // Waits for a message box over the dialog and answers it with Enter.
  PayScript& AnswerBox();
  PayScript& WaitClosed();
  PayScript& End(CDialog& main);
  void Run(CPelkCashierDlg& main);

  // The dialog opened last and its window (null once it closed).
  CDialog* Dialog() const { return DialogWnd() != nullptr ? dlg_ : nullptr; }
  HWND DialogWnd() const;
  INT_PTR Result() const { return result_; }
  // Texts of the boxes AnswerBox answered.
  bool BoxShown(const std::wstring& text) const;
  const std::vector<std::wstring>& Boxes() const { return boxes_; }

 private:
  MainScript script_;
  CDialog* dlg_ = nullptr;
  HWND hwnd_ = nullptr;
  bool closed_ = false;
  INT_PTR result_ = 0;
  std::vector<std::wstring> boxes_;
};

// The pay dialogs' test base: one till per test suite (log-in per test),
// the pay paths scripted per test, and the main window with its script.
class PayDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  PayTill& Till() { return *till_; }
  // Logs in, then runs seed (stores the orders the test pays) before the test's steps.
  PayScript& Start(std::function<void()> seed = {});

  static PayTill* till_;
  CPelkCashierDlg main_;
  PayCloud cloud_;
  PayScript script_;
};

// A pay dialog test of Base on a till whose database is the MariaDB server;
// skipped where there is none.
template <class Base>
class OnMariaDb : public Base {
 public:
  static void SetUpTestSuite() {
    if (!HaveMysql()) return;
    TillOptions options;
    options.mysql = true;
    Base::till_ = new PayTill(options);
  }

 protected:
  void SetUp() override {
    if (!HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
    Base::SetUp();
    ASSERT_EQ(Base::Till().Data().GetDialect(), PELK_DIALECT_MYSQL);
  }
};

// Runs fn on the calling thread's message loop (posted; it runs when the
// loop dispatches it).
void PostToLoop(std::function<void()> fn);

// An Until step: true once the path has been asked n times; until then each
// turn ends a sync run (the sync manager tells its listeners), which a
// follow-up of a closed pay dialog waits for.
bool AskedAfterSyncRuns(const PayCloud& cloud, const std::string& path, size_t n);

}  // namespace cashier::tilltest
