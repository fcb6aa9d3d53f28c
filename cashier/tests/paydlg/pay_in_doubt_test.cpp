// A payment whose reply went wrong after the cloud took the money: the dialog
// does not show it as failed nor pay again on 确定, but asks the cloud for the
// order's paid state and books what it finds, once. Only a call that never
// left the till may be paid again at once. The cloud here charges for every
// pay request it reads, as a real one does, so the customer's charges can be
// held against the till's payments.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "cashier/base/till_session.h"
#include "cashier/paydlg/dlg_bar_pay.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/paydlg/dlg_customer_pay.h"
#include "cashier/paydlg/dlg_points.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/pay_follow_ups.h"
#include "data/records/customer_columns.h"
#include "data/records/record_time.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/installation_id.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/service_call.h"
#include "sync/manager/sync_manager.h"
#include "sync/orders/order_tasks.h"
#include "sync/payments/pay_tasks.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cashier::tilltest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;
namespace pids = cashier::skin_ids::pay_dialog_ids;

const wchar_t* const kConfirming = L"付款结果未知，正在向云端确认...";

// How the first pay request's reply goes wrong.
enum class Loss { Closed, HeldThenCut, Garbled, ServerError, NotSent };

// A cloud that takes the money for each pay request it reads.
struct Charges {
  std::atomic<int> count{0};
  std::atomic<UINT> fen{0};
};

// The first pay request is charged and its reply lost as loss says (NotSent:
// the request never reaches the cloud, see UnreachableCloud); later ones are
// charged and accepted.
CloudAnswer ChargingAnswer(std::shared_ptr<Charges> charges, std::shared_ptr<bool> first, Loss loss) {
  return CloudAnswer{[charges, first, loss](const RecordedRequest& request) {
    const bool lose = *first;
    *first = false;
    // The fee the till asked for: a form field of the wallets, JSON elsewhere.
    UINT fee = 0;
    const size_t at = request.body.find("\"fee\":");
    if (at != std::string::npos) fee = static_cast<UINT>(std::stoul(request.body.substr(at + 6)));
    const size_t field = request.body.find("name=\"fee\"");
    if (field != std::string::npos) {
      const size_t value = request.body.find("\r\n\r\n", field);
      if (value != std::string::npos) fee = static_cast<UINT>(std::stoul(request.body.substr(value + 4)));
    }
    ++charges->count;
    charges->fen += fee;
    if (!lose) return PayCloud::Accepted(fee).reply(request);
    switch (loss) {
      case Loss::Closed: return ScriptedReply::Reset();
      case Loss::HeldThenCut: {
        // Held as a slow cloud holds it, then cut off inside the body.
        ScriptedReply held = PayCloud::Accepted(fee).reply(request);
        held.delayMs = 1500;
        held.cutAfterBytes = 10;
        return held;
      }
      case Loss::Garbled: return ScriptedReply::Ok("{\"errCode\":0,\"payment\":{\"totalFee\"");
      case Loss::ServerError: return ScriptedReply::Status(500, "<html>Internal Server Error</html>");
      case Loss::NotSent: break;
    }
    return PayCloud::Accepted(fee).reply(request);
  }};
}

// A loopback port nobody listens on (it was free a moment ago).
int UnusedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

// The cloud's address points at a port nobody listens on while it lives: a
// call then fails before its request leaves the till.
class UnreachableCloud {
 public:
  UnreachableCloud() {
    CConfigManager* config = CConfigManager::GetInstance();
    saved_ = config->GetStr(INI_PELKUN_SYNC_BASEURL);
    CString dead;
    dead.Format(L"http://127.0.0.1:%d", UnusedLoopbackPort());
    config->SetStr(INI_PELKUN_SYNC_BASEURL, dead);
    CSyncManager::GetInstance()->LoadApiBaseUrl();
  }
  ~UnreachableCloud() {
    CConfigManager::GetInstance()->SetStr(INI_PELKUN_SYNC_BASEURL, saved_);
    CSyncManager::GetInstance()->LoadApiBaseUrl();
  }

 private:
  CString saved_;
};

struct PayKind {
  const char* name;
  const char* path;
  std::unique_ptr<CDlgPayBase> (*make)(COrder*, CWnd*);
  bool recharge;
  // Fills what the cashier enters before 确定 (a password, a code).
  std::function<void(PayScript&)> enter;
};

const PayKind kKinds[] = {
    {"cash", kCashPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgCashPay>(o, nullptr, L"CASH", 0, p);
     },
     false, [](PayScript&) {}},
    {"recharge", kCashPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgCashPay>(o, nullptr, L"CASH", 0, p);
     },
     true, [](PayScript&) {}},
    {"member_card", kCustomerPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgCustomerPay>(o, nullptr, p);
     },
     false, [](PayScript& s) { s.Type(1020, L"739146"); }},
    {"points", kPointPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgPointPay>(o, nullptr, p);
     },
     false, [](PayScript&) {}},
    {"voucher", kCashCardPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgCashCardPay>(o, nullptr, p);
     },
     false, [](PayScript& s) { s.Type(pids::kEditCode, kVoucherCode); }},
    {"wechat", kWxMicroPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgWxmicroPay>(o, nullptr, p);
     },
     false, [](PayScript& s) { s.Type(pids::kEditCode, L"28476301"); }},
    {"wechat_recharge", kWxMicroPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgWxmicroPay>(o, nullptr, p);
     },
     true, [](PayScript& s) { s.Type(pids::kEditCode, L"28476301"); }},
    {"alipay", kAlipayBarPayPath,
     [](COrder* o, CWnd* p) -> std::unique_ptr<CDlgPayBase> {
       return std::make_unique<CDlgAlipayBarPay>(o, nullptr, p);
     },
     false, [](PayScript& s) { s.Type(pids::kEditCode, L"28476301"); }},
};

// How the refusal of another payment names a kind's call while it waits on the cloud.
std::wstring WaitingText(const std::string& kind) {
  const std::pair<const char*, const wchar_t*> captions[] = {
      {"cash", L"现金"},      {"recharge", L"现金"}, {"member_card", L"会员卡"},   {"points", L"使用积分"},
      {"voucher", L"代金券"}, {"wechat", L"微信"},   {"wechat_recharge", L"微信"}, {"alipay", L"支付宝"}};
  for (const auto& [name, caption] : captions)
    if (kind == name) return std::wstring(L"云端正在确认此订单的付款（") + caption + L"），请稍后再试";
  return std::wstring();
}

struct Loser {
  const char* name;
  Loss loss;
};

const Loser kLosses[] = {{"closed_after_booking", Loss::Closed},
                         {"held_then_cut", Loss::HeldThenCut},
                         {"garbled_reply", Loss::Garbled},
                         {"http_500_after_booking", Loss::ServerError},
                         {"refused_before_sending", Loss::NotSent}};

// The order's payments the till still waits on the cloud for, as stored.
size_t StoredFollowUps(UINT oid) {
  std::vector<PELK_PAY_FOLLOW_UP> rows;
  EXPECT_EQ(PelkListPayFollowUps(rows), static_cast<DWORD>(RESULT_OK));
  return static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                           [oid](const PELK_PAY_FOLLOW_UP& r) { return r.orderId == oid; }));
}

class PayInDoubtTest : public PayDialogTest,
                       public ::testing::WithParamInterface<std::tuple<PayKind, Loser>> {};

TEST_P(PayInDoubtTest, TheCloudsChargesEqualTheTillsPaymentsEachBookedOnce) {
  const PayKind& kind = std::get<0>(GetParam());
  const Loss loss = std::get<1>(GetParam()).loss;
  auto charges = std::make_shared<Charges>();
  cloud_.SetDefault(kind.path, ChargingAnswer(charges, std::make_shared<bool>(true), loss));
  // The paid state tells what the cloud took, once the test lets it answer.
  cloud_.SetDefault(kPaidStatusPath, PayCloud::Late(CloudAnswer{[charges](const RecordedRequest& request) {
                      return PayCloud::PaidState(charges->fen > 0 ? 1 : 0, charges->fen).reply(request);
                    }}));
  COrder order;
  UINT oid = 0;
  int balanceBefore = 0;
  std::unique_ptr<CDlgPayBase> dlg = kind.make(&order, &main_);
  if (kind.recharge) dlg->m_nPart = 0;
  std::unique_ptr<UnreachableCloud> unreachable;
  Start([&] {
    balanceBefore = Till().LoadMember().bcAmount;
    oid = kind.recharge ? Till().SeedRechargeOrder(5000) : Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
    dlg->m_customer = Till().LoadMember();
    if (loss == Loss::NotSent) unreachable = std::make_unique<UnreachableCloud>();
  }).Show(*dlg);
  kind.enter(script_);
  script_.Click(IDOK);
  if (loss == Loss::NotSent) {
    // Nothing reached the cloud: the dialog says so and pays again at once.
    script_
        .Until([&] {
          HWND ok = ::GetDlgItem(script_.DialogWnd(), IDOK);
          return ok != nullptr && ::IsWindowEnabled(ok) && StoredFollowUps(oid) == 0 &&
                 ElementText(script_.DialogWnd(), L"line1/status").find(L"无法连接") != std::wstring::npos;
        })
        .Then([&] {
          EXPECT_EQ(charges->count, 0);
          unreachable.reset();
          return true;
        });
    kind.enter(script_);
    script_.Click(IDOK);
  } else {
    // In doubt: 确定 again asks, never pays; the paid state, once it answers, books it.
    script_.WaitStatus(kConfirming)
        .Until([&] { return cloud_.Held() == 1; })
        .Then([&] {
          EXPECT_TRUE(CPayCallRelay::IsUnsettled(oid));
          EXPECT_EQ(std::wstring(CPayCallRelay::UnsettledText(oid).GetString()), WaitingText(kind.name));
          return true;
        })
        .Click(IDOK)
        .Then([&] {
          EXPECT_EQ(cloud_.Count(kind.path), 1u);
          cloud_.Release();
          return true;
        });
  }
  script_.WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(charges->count, 1);
  EXPECT_EQ(cloud_.Count(kind.path), 1u);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, charges->fen.load());
  EXPECT_EQ(StoredFollowUps(oid), 0u);
  EXPECT_FALSE(CPayCallRelay::IsUnsettled(oid));
  const int balance = Till().LoadMember().bcAmount;
  // A recharge found later raises the member's stored balance, as one answered in time would.
  if (kind.recharge && loss != Loss::NotSent) {
    EXPECT_EQ(balance, balanceBefore + 5000);
  }
  // A card payment found later takes the money off the member's stored balance.
  if (std::string(kind.name) == "member_card" && loss != Loss::NotSent) {
    EXPECT_EQ(balance, balanceBefore - 8850);
  }
}

INSTANTIATE_TEST_SUITE_P(KindsAndLosses, PayInDoubtTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kLosses)),
                         [](const ::testing::TestParamInfo<std::tuple<PayKind, Loser>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Points credited or written off whose reply went wrong: the dialog says the
// outcome is unknown and fetches the member from the cloud; OK fetches it
// again while that fails, and never sends the points blind. The fetched
// points decide against those the dialog held when it sent the call: moved
// by the call, done and OK gone; unchanged, OK sends again; moved otherwise
// (another till meanwhile, or a card whose points the dialog never held),
// nothing more is sent from this dialog. The points move once at the cloud.
enum class Found { Moved, Unchanged, Elsewhere, OtherCard };

struct Finding {
  const char* name;
  Found found;
};

class PointsInDoubtTest : public PayDialogTest,
                          public ::testing::WithParamInterface<std::tuple<bool, Loser, Finding>> {
 protected:
  void ThePointsMoveOnce();
};

void PointsInDoubtTest::ThePointsMoveOnce() {
  const bool reduce = std::get<0>(GetParam());
  const Loss loss = std::get<1>(GetParam()).loss;
  const Found found = std::get<2>(GetParam()).found;
  const char* path = reduce ? kReducePointPath : kAddPointPath;
  const int move = reduce ? -50 : 50;
  const wchar_t* const refreshFailed = L"积分结果未知，无法向云端确认，请稍后按确定再次确认";
  // The points of the member the call goes to, as the cloud holds them; the
  // dialog holds M0001's 320. The other card is 320 once the call moved it.
  const bool otherCard = found == Found::OtherCard;
  auto cloudPoints = std::make_shared<std::atomic<int>>(otherCard ? 320 - move : 320);
  auto moves = std::make_shared<std::atomic<int>>(0);
  auto first = std::make_shared<bool>(true);
  cloud_.SetDefault(path, CloudAnswer{[=](const RecordedRequest&) {
                      const bool lose = *first;
                      *first = false;
                      // Unchanged: the request was lost before the cloud moved anything.
                      if (!lose || found != Found::Unchanged) {
                        ++*moves;
                        *cloudPoints += move;
                      }
                      std::string ok =
                          "{\"errCode\":0,\"customer\":{\"point\":" + std::to_string(cloudPoints->load()) +
                          ",\"amount\":10000}}";
                      if (!lose) return ScriptedReply::Ok(ok);
                      switch (loss) {
                        case Loss::Closed: return ScriptedReply::Reset();
                        case Loss::Garbled: return ScriptedReply::Ok(ok.substr(0, ok.size() / 2));
                        case Loss::ServerError:
                          return ScriptedReply::Status(500, "<html>Internal Server Error</html>");
                        default: return ScriptedReply::Ok(ok);
                      }
                    }});
  std::unique_ptr<CDlgPointsBase> dlg;
  if (reduce)
    dlg = std::make_unique<CDlgReducePoint>(nullptr, &main_);
  else
    dlg = std::make_unique<CDlgAddPoint>(nullptr, &main_);
  Start([&] {
    // The member holds the cloud's 320 points, whatever a test before moved.
    CCustomer member = Till().LoadMember();
    member.bcPoint = 320;
    member.m_ullMask = CustomerCol::bcPoint;
    member.m_ullWhere = CustomerCol::id;
    EXPECT_EQ(Till().Data().SetCustomer(member), static_cast<DWORD>(RESULT_OK));
    dlg->m_customer = Till().LoadMember();
    // The cloud's member: the first fetch fails, OK fetches again.
    const std::string guid = otherCard ? "G-M0002" : win::ToUtf8(dlg->m_customer.bcGuid.GetString());
    const std::string number = otherCard ? "M0002" : "M0001";
    cloud_.Script(kGetMemberPath, {PayCloud::Failed()});
    cloud_.SetDefault(kGetMemberPath, CloudAnswer{[guid, number, cloudPoints](const RecordedRequest&) {
                        return ScriptedReply::Ok("{\"errCode\":0,\"customer\":{\"guid\":\"" + guid +
                                                 "\",\"number\":\"" + number + "\",\"display\":\"" + number +
                                                 "\",\"point\":" + std::to_string(cloudPoints->load()) +
                                                 ",\"amount\":10000}}");
                      }});
  }).Show(*dlg);
  if (otherCard) script_.Type(pids::kEditCode, L"M0002");
  const int before = 320;
  const int after = 320 + move;
  std::wstring decided;
  switch (found) {
    case Found::Moved: decided = reduce ? L"云端确认积分已核销" : L"云端确认积分已录入"; break;
    case Found::Unchanged: decided = L"云端确认积分未变动，可重新操作"; break;
    case Found::Elsewhere:
      decided = L"积分已被其他操作变动（操作前" + std::to_wstring(before) + L"，云端现为" +
                std::to_wstring(after + 20) + L"），请核对后再操作";
      break;
    case Found::OtherCard: decided = L"积分结果未知，云端现为320，无法确认是否已生效，请核对后再操作"; break;
  }
  const int pointsShown = found == Found::Unchanged   ? before
                          : found == Found::Elsewhere ? after + 20
                          : found == Found::OtherCard ? 320
                                                      : after;
  const std::string shot =
      std::string("DlgPointsInDoubt_") + (reduce ? "write_off_" : "credit_") + std::get<2>(GetParam()).name;
  HWND ok = nullptr;
  script_.Type(pids::kEditAmount, L"50")
      .Click(IDOK)
      .WaitStatus(refreshFailed)
      .Then([&] {
        EXPECT_EQ(cloud_.Count(path), 1u);
        EXPECT_EQ(cloud_.Count(kGetMemberPath), 1u);
        // Another till moves the points while this one cannot reach the cloud.
        if (found == Found::Elsewhere) *cloudPoints += 20;
        ok = ::GetDlgItem(script_.DialogWnd(), IDOK);
        return ::IsWindowEnabled(ok) != FALSE;
      })
      // OK asks the cloud for the member, it does not send the points again.
      .Click(IDOK)
      .WaitStatus(decided)
      .Then([&] {
        EXPECT_EQ(cloud_.Count(path), 1u);
        EXPECT_EQ(cloud_.Count(kGetMemberPath), 2u);
        EXPECT_EQ(ElementText(script_.DialogWnd(), pids::kPointText),
                  L"剩余积分：" + std::to_wstring(pointsShown));
        EXPECT_EQ(::IsWindowEnabled(ok) != FALSE, found == Found::Unchanged);
        pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot(shot + ".png");
        return true;
      })
      // The second 确定: sends again only when the cloud shows nothing moved.
      .Click(IDOK);
  if (found == Found::Unchanged)
    script_.WaitStatus(L"支付完成！").Then([&] {
      pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot(shot + "_sent_again.png");
      return true;
    });
  // Esc comes after the click: a call that click started would still run, or have moved the points.
  script_.Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  EXPECT_FALSE(dlg->IsTaskRunning());
  EXPECT_EQ(cloud_.Count(path), found == Found::Unchanged ? 2u : 1u);
  EXPECT_EQ(moves->load(), 1);
  // Done whether the reply or the cloud's member told it.
  EXPECT_EQ(script_.Result(), found == Found::Moved || found == Found::Unchanged ? IDOK : IDCANCEL);
  EXPECT_EQ(cloudPoints->load(), found == Found::Unchanged ? after : pointsShown);
  EXPECT_EQ(Till().LoadMember().bcPoint, otherCard ? before : cloudPoints->load());
}

TEST_P(PointsInDoubtTest, ThePointsMoveOnceDecidedByTheCloud) { ThePointsMoveOnce(); }

class MariaDbPointsInDoubtTest : public OnMariaDb<PointsInDoubtTest> {};
TEST_P(MariaDbPointsInDoubtTest, ThePointsMoveOnceDecidedByTheCloud) { ThePointsMoveOnce(); }

const Loser kPointLosses[] = {{"closed_after_moving", Loss::Closed},
                              {"garbled_reply", Loss::Garbled},
                              {"http_500_after_moving", Loss::ServerError}};
const Finding kMovedByTheCall{"moved", Found::Moved};
const Finding kOtherFindings[] = {{"unchanged", Found::Unchanged},
                                  {"moved_elsewhere_meanwhile", Found::Elsewhere},
                                  {"another_card_scanned", Found::OtherCard}};

std::string PointsCaseName(const ::testing::TestParamInfo<std::tuple<bool, Loser, Finding>>& info) {
  return std::string(std::get<0>(info.param) ? "write_off_" : "credit_") + std::get<1>(info.param).name +
         "_" + std::get<2>(info.param).name;
}

// Every way of losing the reply after the cloud moved the points; then what
// else the fetched member can show, with one of them.
INSTANTIATE_TEST_SUITE_P(CreditAndWriteOff, PointsInDoubtTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kPointLosses),
                                            ::testing::Values(kMovedByTheCall)),
                         PointsCaseName);
INSTANTIATE_TEST_SUITE_P(CloudFindings, PointsInDoubtTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(kPointLosses[0]),
                                            ::testing::ValuesIn(kOtherFindings)),
                         PointsCaseName);
INSTANTIATE_TEST_SUITE_P(CreditAndWriteOff, MariaDbPointsInDoubtTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kPointLosses),
                                            ::testing::Values(kMovedByTheCall)),
                         PointsCaseName);

// The cloud took nothing, but its reply (an HTTP error) did not say so. Only
// answers that decide count: the first one, the paid state unknown, counts
// for nothing; two unpaid answers seconds apart (the cashier's 确定 twice) do
// not free the order; the unpaid answer after a sync run does. The new
// payment is then charged once. Cash, and a wallet whose customer may still
// be confirming on the phone.
class UnpaidTwiceTest : public PayDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnpaidTwiceTest, ASyncApartFreesTheOrderForANewPayment) {
  const PayKind& kind = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [](const PayKind& k) { return k.name == std::string(GetParam()); });
  auto charges = std::make_shared<Charges>();
  auto first = std::make_shared<bool>(true);
  cloud_.SetDefault(
      kind.path, CloudAnswer{[charges, first](const RecordedRequest& request) {
        if (*first) {
          *first = false;
          return ScriptedReply::Status(502, "Bad Gateway");
        }
        return ChargingAnswer(charges, std::make_shared<bool>(false), Loss::Closed).reply(request);
      }});
  cloud_.Script(kPaidStatusPath, {PayCloud::Failed()});
  cloud_.SetDefault(kPaidStatusPath, PayCloud::PaidState(0, 0));
  const wchar_t* const waiting = L"付款结果未知，请稍后按确定再次向云端确认";
  COrder order;
  UINT oid = 0;
  std::unique_ptr<CDlgPayBase> dlg = kind.make(&order, &main_);
  // The relay has taken the answer of the n-th query (it logs each one).
  const auto answered = [&](size_t queries) {
    const std::vector<LogLine> log = Till().Sale().Till().Log();
    return static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const LogLine& line) {
             return line.text.find(L"paid status answered") != std::wstring::npos;
           })) >= queries;
  };
  const auto unsettledAfter = [&](size_t queries) {
    return [&, queries] {
      if (cloud_.Count(kPaidStatusPath) < queries || !answered(queries)) return false;
      EXPECT_TRUE(CPayCallRelay::IsUnsettled(oid));
      EXPECT_EQ(StoredFollowUps(oid), 1u);
      return ElementText(script_.DialogWnd(), L"line1/status") == waiting;
    };
  };
  Start([&] {
    Till().Sale().Till().TakeLog();
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
  }).Show(*dlg);
  kind.enter(script_);
  script_.Click(IDOK)
      .Until(unsettledAfter(1))
      // 确定 asks again rather than paying: unpaid for the first time.
      .Click(IDOK)
      .Until(unsettledAfter(2))
      // Unpaid again seconds later: no sync run between, nothing decided.
      .Click(IDOK)
      .Until(unsettledAfter(3))
      // Asked after a sync run: unpaid a sync apart frees the order.
      .Until([&] { return AskedAfterSyncRuns(cloud_, kPaidStatusPath, 4); })
      .WaitStatus(L"云端确认此订单的付款未成功，可重新付款")
      .Then([&] {
        EXPECT_EQ(cloud_.Count(kind.path), 1u);
        EXPECT_FALSE(CPayCallRelay::IsUnsettled(oid));
        return true;
      });
  kind.enter(script_);
  script_.Click(IDOK).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(cloud_.Count(kind.path), 2u);
  EXPECT_EQ(charges->count, 1);
  ASSERT_EQ(Till().Sale().ReadPayments(oid).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CashAndWallet, UnpaidTwiceTest, ::testing::Values("cash", "wechat"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// A coupon or a voucher whose reply was lost, on an order the cloud says it
// does not know ("订单不存在"): that is not unpaid. The follow-up sends the
// order and asks again, and books what the cloud took, once.
class UnknownOrderTest : public PayDialogTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(UnknownOrderTest, IsSentAndAskedAgain) {
  auto charges = std::make_shared<Charges>();
  cloud_.SetDefault(kCashCardPayPath, ChargingAnswer(charges, std::make_shared<bool>(true), Loss::Closed));
  cloud_.Script(kPaidStatusPath, {PayCloud::Refused(10010, "订单不存在")});
  cloud_.SetDefault(kPaidStatusPath, CloudAnswer{[charges](const RecordedRequest& request) {
                      return PayCloud::PaidState(charges->fen > 0 ? 1 : 0, charges->fen).reply(request);
                    }});
  COrder order;
  UINT oid = 0;
  size_t sentBefore = 0;
  CDlgCashCardPay dlg(&order, nullptr, &main_);
  Start([&] {
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
  }).Show(dlg);
  script_.Type(pids::kEditCode, GetParam())
      .Then([&] {
        sentBefore = cloud_.Count(kAddOrderPath);
        return true;
      })
      .Click(IDOK)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_GE(cloud_.Count(kAddOrderPath), sentBefore + 1);
  EXPECT_EQ(cloud_.Count(kPaidStatusPath), 2u);
  EXPECT_EQ(charges->count, 1);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, charges->fen.load());
  EXPECT_EQ(StoredFollowUps(oid), 0u);
}

INSTANTIATE_TEST_SUITE_P(CouponAndVoucher, UnknownOrderTest, ::testing::Values(kCouponCode, kVoucherCode),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           return std::string(info.param == kCouponCode ? "coupon" : "voucher");
                         });

// A cash recharge whose reply was lost, and a sync run before the follow-up
// has heard: the till's copy of the order (unpaid) must not overwrite what
// the cloud holds (paid, the member credited). It is kept back until the
// call is settled; the recharge is then booked once and goes up paid.
TEST_F(PayInDoubtTest, ARechargeInDoubtIsNotOverwrittenByASyncBeforeTheFollowUp) {
  auto charges = std::make_shared<Charges>();
  // What the cloud holds as paid of the order: its charge, until an upload says otherwise.
  auto held = std::make_shared<std::atomic<UINT>>(0);
  const CloudAnswer charging = ChargingAnswer(charges, std::make_shared<bool>(true), Loss::Closed);
  cloud_.SetDefault(kCashPayPath, CloudAnswer{[charging, charges, held](const RecordedRequest& request) {
                      ScriptedReply reply = charging.reply(request);
                      *held = charges->fen.load();
                      return reply;
                    }});
  cloud_.SetDefault(kAddOrderPath, CloudAnswer{[held](const RecordedRequest& request) {
                      Json::Value sent;
                      Json::Reader().parse(request.body, sent);
                      *held = sent["payDetail"]["paidAmount"].asUInt();
                      return PayCloud::Uploaded().reply(request);
                    }});
  cloud_.SetDefault(kPaidStatusPath, PayCloud::Late(CloudAnswer{[held](const RecordedRequest& request) {
                      return PayCloud::PaidState(*held > 0 ? 1 : 0, *held).reply(request);
                    }}));
  UINT oid = 0;
  // The sync's order step, run to its end. The suite's till holds earlier
  // tests' orders too, which this cloud may not take: only this order counts.
  const auto uploadOrders = [&] {
    CUploadOrdersTask upload(Till().LoadOrder(oid).oBusinessId, tillsession::User().id);
    CString error;
    PelkRunSyncCall(upload, 1, error, nullptr, L"upload orders");
  };
  // The paid amounts this order went up with.
  const auto uploadedPaid = [&] {
    const CString guid = Till().LoadOrder(oid).oGuid;
    std::vector<UINT> paid;
    for (const Json::Value& body : cloud_.Bodies(kAddOrderPath))
      if (CString(body["guid"].asCString()) == guid) paid.push_back(body["payDetail"]["paidAmount"].asUInt());
    return paid;
  };
  COrder order;
  int balanceBefore = 0;
  CDlgCashPay dlg(&order, nullptr, L"CASH", 0, &main_);
  dlg.m_nPart = 0;
  Start([&] {
    balanceBefore = Till().LoadMember().bcAmount;
    oid = Till().SeedRechargeOrder(5000);
    order = Till().LoadOrder(oid);
    dlg.m_customer = Till().LoadMember();
  })
      .Show(dlg)
      .Click(IDOK)
      .WaitStatus(kConfirming)
      .Until([&] { return cloud_.Held() == 1; })
      .Then([&] {
        uploadOrders();
        EXPECT_EQ(uploadedPaid(), std::vector<UINT>{});
        EXPECT_EQ(held->load(), 5000u);
        cloud_.Release();
        return true;
      })
      .WaitClosed()
      .Then([&] {
        // Settled: the order goes up as paid.
        uploadOrders();
        EXPECT_EQ(uploadedPaid(), std::vector<UINT>{5000u});
        return true;
      })
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(charges->count, 1);
  EXPECT_EQ(held->load(), 5000u);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, 5000u);
  EXPECT_EQ(Till().LoadMember().bcAmount, balanceBefore + 5000);
  EXPECT_EQ(StoredFollowUps(oid), 0u);
}

// The cashier cancels a dialog whose call is in doubt and opens another on
// the order: its 确定 asks the cloud at once, as the first one's did (not
// the next automatic sync), and the payment found ends it as paid.
TEST_F(PayInDoubtTest, ADialogOpenedAgainAfterCancelAsksTheCloudOnItsOk) {
  auto charges = std::make_shared<Charges>();
  cloud_.SetDefault(kCashPayPath, ChargingAnswer(charges, std::make_shared<bool>(true), Loss::Closed));
  // Unknown at first; then what the cloud took.
  cloud_.Script(kPaidStatusPath, {PayCloud::Failed()});
  cloud_.SetDefault(kPaidStatusPath, CloudAnswer{[charges](const RecordedRequest& request) {
                      return PayCloud::PaidState(charges->fen > 0 ? 1 : 0, charges->fen).reply(request);
                    }});
  COrder order;
  UINT oid = 0;
  CDlgCashPay first(&order, nullptr, L"CASH", 0, &main_);
  CDlgCashPay again(&order, nullptr, L"CASH", 0, &main_);
  Start([&] {
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
  })
      .Show(first)
      .Click(IDOK)
      .WaitStatus(L"付款结果未知，请稍后按确定再次向云端确认")
      .Key(VK_ESCAPE)
      .WaitClosed()
      .Show(again)
      .Click(IDOK)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(cloud_.Count(kPaidStatusPath), 2u);
  EXPECT_EQ(charges->count, 1);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, charges->fen.load());
  EXPECT_EQ(StoredFollowUps(oid), 0u);
  EXPECT_EQ(CPayCallRelay::Following(), 0);
}

// A payment another till of the shop left waiting on the cloud is read from
// the shared database: this till takes no payment of the order meanwhile.
TEST_F(PayInDoubtTest, AnotherTillsStoredCallKeepsTheOrderFromBeingPaidAgain) {
  cloud_.SetDefault(kCashPayPath, PayCloud::Accepted(8850));
  COrder order;
  UINT oid = 0;
  PELK_PAY_FOLLOW_UP row;
  CDlgCashPay dlg(&order, nullptr, L"CASH", 0, &main_);
  Start([&] {
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
    row.orderId = oid;
    row.callClass = L"CCustomerPayTask";
    ASSERT_EQ(IOrderBook::Get()->AwaitCloudPayment(row), static_cast<DWORD>(RESULT_OK));
  })
      .Show(dlg)
      .Click(IDOK)
      .Until([&] {
        return ElementText(script_.DialogWnd(), L"line1/status").find(L"云端正在确认此订单的付款") == 0;
      })
      .Then([&] {
        EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
        // The other till's follow-up settles it.
        EXPECT_EQ(IOrderBook::Get()->SettleCloudPayment(row.id), static_cast<DWORD>(RESULT_OK));
        return true;
      })
      .Click(IDOK)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
}

// Two machines on one database, both bound to the one 收银台 of the shop:
// this process is machine A while it sends a payment, then takes another
// installation's identity (as B's program folder holds it) and is B.
class TwoTillsTest : public PayDialogTest {
 protected:
  void TearDown() override {
    if (!saved_.IsEmpty()) BecomeMachine(saved_);
  }
  // The machine this process is from now on; the 收银台 stays the same.
  void BecomeMachine(const CString& installation) {
    if (saved_.IsEmpty()) {
      ASSERT_EQ(PelkInstallationId(saved_), static_cast<DWORD>(RESULT_OK));
    }
    ASSERT_TRUE(CConfigManager::GetInstance()->GetConfig()->SetStr(kInstallationKey, installation,
                                                                   kInstallationSection));
  }
  // A cash payment of the order as till A sends it, with no dialog of this till following it.
  static std::unique_ptr<CCashPayTask> TillAsCall(const COrder& order) {
    return std::make_unique<CCashPayTask>(order.oBusinessId, tillsession::Station().id,
                                          tillsession::Cashier().id, tillsession::User().id, order.id,
                                          order.oPrice, L"CASH", 0);
  }

  // A pays and the cloud holds the call; B logs in, syncs and tries to pay
  // meanwhile: B neither asks about A's call, nor frees it, nor takes a
  // payment, though both name the same 收银台. After the reply, the order
  // carries the one payment the cloud took.
  void ACallRunningOnAnotherTillIsNeverFreed() {
    auto charges = std::make_shared<Charges>();
    cloud_.SetDefault(kCashPayPath,
                      PayCloud::Late(ChargingAnswer(charges, std::make_shared<bool>(false), Loss::Closed)));
    cloud_.SetDefault(kPaidStatusPath, CloudAnswer{[charges](const RecordedRequest& request) {
                        return PayCloud::PaidState(charges->fen > 0 ? 1 : 0, charges->fen).reply(request);
                      }});
    COrder order;
    UINT oid = 0;
    int syncs = 0;
    CDlgCashPay dlg(&order, nullptr, L"CASH", 0, &main_);
    Start([&] {
      oid = Till().SeedMemberOrder();
      order = Till().LoadOrder(oid);
      std::unique_ptr<CCashPayTask> call = TillAsCall(order);
      ASSERT_EQ(CMyUIManager::GetInstance()->StartTransferTask(call.get(), nullptr, 0),
                static_cast<DWORD>(RESULT_OK));
    })
        .Until([&] { return cloud_.Held() == 1 && StoredFollowUps(oid) == 1; })
        .Then([&] {
          BecomeMachine(L"till-B");
          CPayCallRelay::ResumeStored();  // B's log-in
          return true;
        })
        // B's sync runs end, one after another.
        .Until([&] {
          CSyncManager::GetInstance()->FireOnEndSyncEvent(0);
          return ++syncs >= 3;
        })
        .Show(dlg)
        .Click(IDOK)
        .Until([&] {
          return ElementText(script_.DialogWnd(), L"line1/status").find(L"云端正在确认此订单的付款") == 0;
        })
        .Then([&] {
          EXPECT_EQ(cloud_.Count(kPaidStatusPath), 0u);
          EXPECT_EQ(StoredFollowUps(oid), 1u);
          EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
          cloud_.Release();
          return true;
        })
        // A's reply books the payment and settles A's row.
        .Until([&] { return StoredFollowUps(oid) == 0; })
        .Until([&] {
          CSyncManager::GetInstance()->FireOnEndSyncEvent(0);
          return CPayCallRelay::Following() == 0;
        })
        .Key(VK_ESCAPE)
        .WaitClosed()
        .End(main_)
        .Run(main_);
    EXPECT_EQ(charges->count, 1);
    EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
    EXPECT_EQ(cloud_.Count(kPaidStatusPath), 0u);
    const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].pTotalFee, charges->fen.load());
    EXPECT_EQ(Till().Sale().ReadOrder(oid).oPaidAmount, charges->fen.load());
  }

  // A cash call of the order stored as the given till sent it at the given time.
  PELK_PAY_FOLLOW_UP StoreCashCall(UINT oid, LPCWSTR till, LONGLONG askedAt) {
    const COrder order = Till().LoadOrder(oid);
    std::unique_ptr<CCashPayTask> call = TillAsCall(order);
    call->SaveTaskData();
    PELK_PAY_FOLLOW_UP row;
    row.orderId = oid;
    row.businessId = order.oBusinessId;
    row.userId = tillsession::User().id;
    row.callClass = L"CCashPayTask";
    row.callParams = call->ftTaskData;
    row.till = till;
    row.askedAt = askedAt;
    EXPECT_EQ(IOrderBook::Get()->AwaitCloudPayment(row), static_cast<DWORD>(RESULT_OK));
    return row;
  }

  // A's till died with its call stored: once the call can no longer be
  // running there, B's log-in follows it up and books what the cloud took, once.
  void ACallOfADeadTillIsFollowedUpOnceItsTimeHasPassed() {
    cloud_.SetDefault(kPaidStatusPath, PayCloud::PaidWithPayment(8850, "P-CLOUD-9"));
    UINT oid = 0;
    Start([&] {
      oid = Till().SeedMemberOrder();
      StoreCashCall(oid, L"till-A", PelkRecordNow() - CPayTask::kLongestRunSeconds - 60);
      BecomeMachine(L"till-B");
      CPayCallRelay::ResumeStored();
    })
        .Until([&] { return cloud_.Count(kPaidStatusPath) == 1 && CPayCallRelay::Following() == 0; })
        .End(main_)
        .Run(main_);
    const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].pTotalFee, 8850u);
    EXPECT_EQ(payments[0].pNum, CString(L"P-CLOUD-9"));
    EXPECT_EQ(StoredFollowUps(oid), 0u);
  }

  // Rows stored before tills were told apart by machine name the 收银台,
  // which this machine and others may share: one is followed once its call
  // can no longer be running, a fresh one not before (another machine bound
  // to the 收银台 may still hear its reply), and the order waits meanwhile.
  void AnOldFormRowIsFollowedOnceItsCallCanNoLongerRun() {
    cloud_.SetDefault(kPaidStatusPath, PayCloud::PaidWithPayment(8850, "P-CLOUD-7"));
    UINT oldOid = 0, freshOid = 0;
    PELK_PAY_FOLLOW_UP fresh;
    int syncs = 0;
    const auto storeOldForm = [&](UINT oid, LONGLONG askedAt) {
      return StoreCashCall(oid, tillsession::Cashier().cGuid, askedAt);
    };
    Start([&] {
      oldOid = Till().SeedMemberOrder();
      freshOid = Till().SeedMemberOrder();
      storeOldForm(oldOid, PelkRecordNow() - CPayTask::kLongestRunSeconds - 60);
      fresh = storeOldForm(freshOid, PelkRecordNow());
      CPayCallRelay::ResumeStored();  // the log-in after the update
    })
        .Until([&] { return cloud_.Count(kPaidStatusPath) == 1 && StoredFollowUps(oldOid) == 0; })
        .Until([&] {
          CSyncManager::GetInstance()->FireOnEndSyncEvent(0);
          return ++syncs >= 3;
        })
        .Then([&] {
          EXPECT_EQ(cloud_.Count(kPaidStatusPath), 1u);
          EXPECT_EQ(StoredFollowUps(freshOid), 1u);
          EXPECT_TRUE(CPayCallRelay::IsUnsettled(freshOid));
          // The machine that sent it settles it; this one's follow-up then ends.
          EXPECT_EQ(IOrderBook::Get()->SettleCloudPayment(fresh.id), static_cast<DWORD>(RESULT_OK));
          return true;
        })
        .Until([&] {
          CSyncManager::GetInstance()->FireOnEndSyncEvent(0);
          return CPayCallRelay::Following() == 0;
        })
        .End(main_)
        .Run(main_);
    EXPECT_EQ(cloud_.Count(kPaidStatusPath), 1u);
    const std::vector<CPayment> payments = Till().Sale().ReadPayments(oldOid);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].pNum, CString(L"P-CLOUD-7"));
    EXPECT_TRUE(Till().Sale().ReadPayments(freshOid).empty());
  }

  // A's cashier closes the dialog while the cloud holds A's call; the call is
  // freed (wrongly) and the order paid in cash meanwhile. The cloud took A's
  // payment all the same: its late reply is booked beside the cash, the
  // cashier is told the order is overpaid, and the sync uploads both.
  void ALateReplyAfterTheCallWasFreedIsBookedAndToldOverpaid() {
    cloud_.SetDefault(kCashPayPath, PayCloud::Late(PayCloud::Echoed()));
    cloud_.SetDefault(kPaidStatusPath, PayCloud::PaidState(1, 17700));
    cloud_.SetDefault(kAddOrderPath, PayCloud::Uploaded());
    COrder order;
    UINT oid = 0;
    CDlgCashPay dlg(&order, nullptr, L"CASH", 0, &main_);
    Start([&] {
      oid = Till().SeedMemberOrder();
      order = Till().LoadOrder(oid);
    })
        .Show(dlg)
        .Click(IDOK)
        .Until([&] { return cloud_.Held() == 1 && StoredFollowUps(oid) == 1; })
        .Key(VK_ESCAPE)
        .WaitClosed()
        .Then([&] {
          std::vector<PELK_PAY_FOLLOW_UP> rows;
          EXPECT_EQ(PelkListPayFollowUps(rows), static_cast<DWORD>(RESULT_OK));
          for (const PELK_PAY_FOLLOW_UP& row : rows)
            if (row.orderId == oid) {
              EXPECT_EQ(IOrderBook::Get()->SettleCloudPayment(row.id), 0u);
            }
          COrder stored = Till().LoadOrder(oid);
          CPayment cash;
          cash.InitCashPayment(tillsession::User().id, &stored, stored.oPrice);
          EXPECT_EQ(IOrderBook::Get()->PayOrder(stored, cash, nullptr), static_cast<DWORD>(RESULT_OK));
          cloud_.Release();
          return true;
        })
        .Until([&] { return CPayCallRelay::Following() == 0; })
        .Then([&] {
          // The sync's order step then sends what the till's books hold.
          CUploadOrdersTask upload(order.oBusinessId, tillsession::User().id);
          CString error;
          PelkRunSyncCall(upload, 1, error, nullptr, L"upload orders");
          return true;
        })
        .End(main_)
        .Run(main_);
    const COrder stored = Till().Sale().ReadOrder(oid);
    EXPECT_EQ(FloatMessage(), L"订单" + std::wstring(stored.oNumber.GetString()) +
                                  L"的付款88.50元已到账，订单已多付88.50元，请核对");
    const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].pTotalFee + payments[1].pTotalFee, 17700u);
    EXPECT_EQ(stored.oPaidAmount, 17700u);
    EXPECT_EQ(StoredFollowUps(oid), 0u);
    std::vector<UINT> sent;
    for (const Json::Value& body : cloud_.Bodies(kAddOrderPath))
      if (CString(body["guid"].asCString()) == stored.oGuid)
        sent.push_back(body["payDetail"]["paidAmount"].asUInt());
    EXPECT_EQ(sent, std::vector<UINT>{17700u});
  }

  CString saved_;
};

TEST_F(TwoTillsTest, ACallRunningOnAnotherTillIsNeverFreed) { ACallRunningOnAnotherTillIsNeverFreed(); }
TEST_F(TwoTillsTest, ACallOfADeadTillIsFollowedUpOnceItsTimeHasPassed) {
  ACallOfADeadTillIsFollowedUpOnceItsTimeHasPassed();
}
TEST_F(TwoTillsTest, AnOldFormRowIsFollowedOnceItsCallCanNoLongerRun) {
  AnOldFormRowIsFollowedOnceItsCallCanNoLongerRun();
}
TEST_F(TwoTillsTest, ALateReplyAfterTheCallWasFreedIsBookedAndToldOverpaid) {
  ALateReplyAfterTheCallWasFreedIsBookedAndToldOverpaid();
}

// The same two tills on the MariaDB server.
class MariaDbTwoTillsTest : public OnMariaDb<TwoTillsTest> {};

TEST_F(MariaDbTwoTillsTest, ACallRunningOnAnotherTillIsNeverFreed) {
  ACallRunningOnAnotherTillIsNeverFreed();
}
TEST_F(MariaDbTwoTillsTest, ACallOfADeadTillIsFollowedUpOnceItsTimeHasPassed) {
  ACallOfADeadTillIsFollowedUpOnceItsTimeHasPassed();
}
TEST_F(MariaDbTwoTillsTest, AnOldFormRowIsFollowedOnceItsCallCanNoLongerRun) {
  AnOldFormRowIsFollowedOnceItsCallCanNoLongerRun();
}
TEST_F(MariaDbTwoTillsTest, ALateReplyAfterTheCallWasFreedIsBookedAndToldOverpaid) {
  ALateReplyAfterTheCallWasFreedIsBookedAndToldOverpaid();
}

}  // namespace
}  // namespace cashier::tilltest
