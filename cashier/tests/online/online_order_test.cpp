// The online-order manager on a started till, driven by its notices as the
// chat connection gives them: the download through the real transfer manager
// and the fake cloud's "/order/get", the stock moves (once, in the
// transaction that stores the order, wherever the till stopped), the UI's
// notice, the refusal of a second download, the orders the cloud does not
// confirm, and the retries on a manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cashier/managers/order_manager.h"
#include "cashier/tests/support/online_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/tests/stored_rows.h"
#include "sync/orders/order_access_manager.h"
#include "transfer/transfer_types.h"

namespace cashier::tilltest {
namespace {

// A product's figures at one moment. A sale moves them in opposite directions: both stocks fall
// and the sales rise.
struct Stock {
  int stock, salable;
  UINT sales;
};

// The started till is shared by the suite, and so are its stock figures, which earlier tests have
// already lowered. Tests must take a snapshot first and check the difference. The clock and the
// cloud's replies are new for each test.
class OnlineOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sale_ = new SaleEnv(); }
  static void TearDownTestSuite() {
    delete sale_;
    sale_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(sale_->Ready());
    UseForDownloads(sale_->Data(), sale_->Station().uid);
    manager_ = CMyOrderManager::GetInstance();
    ASSERT_NE(manager_, nullptr);
    // Built from the manager's event kind, so the manager has to be there first. From here on its
    // retries come due only when a test advances the clock.
    clock_ = std::make_unique<ManualTimers>(manager_->GetEventKind());
  }

  // A new order number for each order of the test program.
  static std::wstring NextNumber() {
    static int n = 0;
    return L"WO-" + std::to_wstring(++n);
  }
  std::wstring Guid(UINT pid) { return sale_->ReadProduct(pid).pGuid.GetString(); }
  Stock StockOf(UINT pid) {
    const CProduct p = sale_->ReadProduct(pid);
    return {p.pStock, p.pSalableStock, p.pTotalSales};
  }
  // With by = 3, figures of 10, 10 and 0 must become 7, 7 and 3. With by = 0 it checks that
  // nothing moved at all.
  void ExpectLowered(UINT pid, const Stock& before, int by) {
    const Stock now = StockOf(pid);
    EXPECT_EQ(now.stock, before.stock - by) << "pid=" << pid;
    EXPECT_EQ(now.salable, before.salable - by) << "pid=" << pid;
    EXPECT_EQ(now.sales, before.sales + by) << "pid=" << pid;
  }
  bool Logged(const wchar_t* function, const std::wstring& text) {
    return LoggedBy(sale_->Till(), function, text);
  }
  bool WaitLogged(const wchar_t* function, const std::wstring& text) {
    return PumpUntil([&] { return Logged(function, text); });
  }
  // The number of failed tries picks the delay, so it must be 1 to 3: tried = 2 waits for
  // "try=2,delay=120000". There is no entry for a fourth failure, after which the manager gives
  // up.
  bool WaitRetryPlanned(UINT oid, int tried) {
    static const int delays[] = {30000, 120000, 600000};
    return WaitLogged(L"CMyOrderManager::PlanRetry", L"retry download:oid=" + std::to_wstring(oid) +
                                                         L",try=" + std::to_wstring(tried) + L",delay=" +
                                                         std::to_wstring(delays[tried - 1]));
  }
  // The UI is told after a successful download, so tests use this as the sign that the order and
  // its stock can be read.
  bool WaitUiTold(UINT oid) {
    return PumpUntil([&] { return UiToldOf(sale_->Till(), oid); });
  }
  int Hidden(UINT oid) { return sale_->ReadOrder(oid).oHidden; }

  static SaleEnv* sale_;
  CMyOrderManager* manager_ = nullptr;
  std::unique_ptr<ManualTimers> clock_;
  OrderCloud cloud_;
};

SaleEnv* OnlineOrderTest::sale_ = nullptr;

// Lines of the same product are added up: cola on lines of 1 and 2 must fall by 3. A product the
// till does not have moves no stock but must not stop the other lines.
TEST_F(OnlineOrderTest, DownloadedOrderLowersEachProductOnceBySumOfItsLines) {
  const UINT cola = sale_->Catalogue().cola, kungPao = sale_->Catalogue().kungPao;
  struct Case {
    const char* name;
    std::vector<CloudLine> lines;
    int colaBy, kungPaoBy;
  } cases[] = {
      {"one product on two lines", {{Guid(cola), 1}, {Guid(cola), 2}, {Guid(kungPao), 1}}, 3, 1},
      {"no lines", {}, 0, 0},
      {"a product the till lacks", {{L"P-ELSEWHERE", 4}, {Guid(cola), 1}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring number = NextNumber();
    cloud_.Set(number, OnlineOrderReply(number, c.lines));
    // The row is written directly, standing for what the chat notice would have stored, so the
    // manager can be tested without a chat connection.
    const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);
    const Stock colaBefore = StockOf(cola), kungPaoBefore = StockOf(kungPao);

    // A result of 0 says only that the notice was taken, not that the order was downloaded. The
    // outcome comes while messages are pumped, hence the wait that follows.
    EXPECT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    ASSERT_TRUE(WaitUiTold(oid));
    EXPECT_EQ(Hidden(oid), 0);
    // Every line of the reply is stored, also the one whose product the till lacks: two lines in
    // that case, though only cola moves.
    EXPECT_EQ(sale_->ReadLines(oid).size(), c.lines.size());
    ExpectLowered(cola, colaBefore, c.colaBy);
    ExpectLowered(kungPao, kungPaoBefore, c.kungPaoBy);
    EXPECT_EQ(cloud_.LastToken(), "T-ONLINE");  // the logged-in user's token

    // A later notice of the downloaded order neither downloads nor lowers again.
    EXPECT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    // This log line proves that the second notice was handled. Without the wait the checks below
    // could pass simply because nothing had happened yet.
    ASSERT_TRUE(WaitLogged(L"CMyOrderManager::OnMtxDownloadOnlineOrder",
                           L"order already downloaded:oid=" + std::to_wstring(oid) + L",onum=" + number));
    EXPECT_EQ(cloud_.Requests(number), 1);
    ExpectLowered(cola, colaBefore, c.colaBy);
    ExpectLowered(kungPao, kungPaoBefore, c.kungPaoBy);
  }
}

// Each case brings the order to one stage, then sends the notice that would follow a restart. The
// stock must end up lowered by 2 in all of them, neither missed nor taken twice.
TEST_F(OnlineOrderTest, TillStoppedBetweenAnyTwoStepsLowersTheStockOnceByTheNextNotice) {
  const UINT cola = sale_->Catalogue().cola;
  // How far the order got before the till stopped; the next notice of the
  // order (the chat server repeats it after a restart) carries on from there.
  enum Reached { kNoticeStored, kDownloadStored, kEndHandled };
  struct Case {
    const char* name;
    Reached reached;
  } cases[] = {
      {"stopped after the notice stored the order", kNoticeStored},
      {"stopped after the download stored it, before its end", kDownloadStored},
      {"stopped after its end was handled", kEndHandled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring number = NextNumber();
    cloud_.Set(number, OnlineOrderReply(number, {{Guid(cola), 2}}));
    const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);
    const Stock before = StockOf(cola);
    if (c.reached == kDownloadStored) {
      // The download task ran to its end, but no manager heard of it.
      CString error;
      // Called directly and with no notify object, so the manager is not told of the end. The
      // order is shown afterwards all the same, so showing it does not depend on the manager
      // handling that end.
      ASSERT_EQ(
          COrderAccessManager::GetInstance()->GetOnlineOrder(sale_->Station().uid, oid, 1, error, nullptr),
          0u)
          << CStringA(error).GetString();
      EXPECT_EQ(Hidden(oid), 0);
    } else if (c.reached == kEndHandled) {
      ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
      ASSERT_TRUE(WaitUiTold(oid));
    }

    ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    // Only the first case still has a download to do. In the others the wait is for the refusal:
    // after kEndHandled the UI has already been told, so waiting for that again would prove
    // nothing.
    if (c.reached == kNoticeStored) {
      ASSERT_TRUE(WaitUiTold(oid));
    } else {
      ASSERT_TRUE(WaitLogged(L"CMyOrderManager::OnMtxDownloadOnlineOrder",
                             L"order already downloaded:oid=" + std::to_wstring(oid) + L",onum=" + number));
    }
    EXPECT_EQ(Hidden(oid), 0);
    ExpectLowered(cola, before, 2);
  }
}

// Two downloads of one order overlap. The end of the older one carries another attempt number and
// must not settle the running one, whether it succeeded or failed.
TEST_F(OnlineOrderTest, OneDownloadOfAnOrderAtATimeSettledOnlyByItsOwnEnd) {
  const UINT cola = sale_->Catalogue().cola;
  // An older task of the same order (restored from its row, or started by
  // hand) ends first, while the running download still waits for the cloud.
  struct Case {
    const char* name;
    bool olderSucceeds;
  } cases[] = {{"older task succeeds", true}, {"older task fails", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring number = NextNumber();
    const std::string reply = OnlineOrderReply(number, {{Guid(cola), 2}});
    cloud_.Queue(number, reply, 1500);  // the running download's request, answered late
    // Answers the requests after the queued one, which here means the older task's.
    cloud_.Set(number, c.olderSucceeds ? reply : UnknownOrderReply());
    const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);
    const Stock before = StockOf(cola);

    ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    // The first request must have reached the cloud before the older task starts. Otherwise the
    // older task could take the delayed reply and the two would change roles.
    ASSERT_TRUE(PumpUntil([&] { return cloud_.Requests(number) == 1; }));
    EXPECT_TRUE(manager_->IsDownloading(oid));
    // A second notice meanwhile is refused (9) and starts no task.
    ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    ASSERT_TRUE(WaitLogged(L"CMyOrderManager::OnMtxDownloadOnlineOrder",
                           L"order already downloading:oid=" + std::to_wstring(oid)));
    CString error;
    // Carries the manager's event kind, so the manager does hear of this end, but with attempt 0,
    // which is not the running download's.
    const CTransferNotify older(manager_->GetEventKind(), 2, static_cast<LONG>(oid), 0);
    // Returns 0 in both cases, also when the cloud refuses the order, so the result says nothing
    // about the download's success.
    ASSERT_EQ(COrderAccessManager::GetInstance()->GetOnlineOrder(sale_->Station().uid, oid, 0, error, &older),
              0u);
    ASSERT_TRUE(WaitLogged(L"CMatrixOrder::MTX_ONLINE_END_DOWNLOAD_ONLINE",
                           L"end of an older download:oid=" + std::to_wstring(oid) + L",attempt=0"));
    // The older end has been handled by now and the order must still count as downloading. If that
    // end cleared the mark, another notice could start a further download.
    EXPECT_TRUE(manager_->IsDownloading(oid));

    ASSERT_TRUE(WaitUiTold(oid));
    // The running download and the older task asked once each; the refused second notice asked
    // nothing.
    EXPECT_EQ(cloud_.Requests(number), 2);
    EXPECT_FALSE(manager_->IsDownloading(oid));
    EXPECT_EQ(Hidden(oid), 0);
    // When the older task succeeds, both tasks receive the order with 2 cola, yet the stock may
    // fall by 2 and not by 4.
    ExpectLowered(cola, before, 2);
  }
}

// A reply with errCode 0 but no order in it has to be treated like a refusal: a retry is planned
// and the stored order stays as it was.
TEST_F(OnlineOrderTest, OrderTheCloudDoesNotConfirmStaysHiddenUnsoldAndUnshown) {
  const UINT cola = sale_->Catalogue().cola;
  struct Case {
    const char* name;
    std::string reply;  // empty: the refusal
  } cases[] = {
      {"refused", ""},
      {"confirmed without an order", "{\"errCode\":0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring number = NextNumber();
    if (!c.reply.empty()) cloud_.Set(number, c.reply);
    const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);
    const Stock before = StockOf(cola);
    // Counted after the hidden order was added, so an equal count later shows that the reply
    // created no second order.
    const LONG orders = sale_->CountRows(L"pelkOrder");

    ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
    // The planned retry marks the end of the failed attempt; only then do the checks that nothing
    // changed mean anything.
    ASSERT_TRUE(WaitRetryPlanned(oid, 1));
    EXPECT_EQ(Hidden(oid), 1);
    EXPECT_FALSE(UiToldOf(sale_->Till(), oid));
    EXPECT_FALSE(manager_->IsDownloading(oid));
    ExpectLowered(cola, before, 0);
    EXPECT_EQ(sale_->CountRows(L"pelkOrder"), orders);
  }
}

// The cloud gets no reply for this number, so each attempt fails: the notice's own and three
// retries, four in all. The manual clock lets the test check each delay to the millisecond.
TEST_F(OnlineOrderTest, FailedDownloadIsTriedAfter30sThen2minThen10minThenLeft) {
  const UINT cola = sale_->Catalogue().cola;
  const std::wstring number = NextNumber();
  const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);

  ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
  ASSERT_TRUE(WaitRetryPlanned(oid, 1));
  // The clock has not moved since the retry was planned, so the due time is exactly start plus the
  // delay.
  ULONGLONG start = clock_->Now();
  const DWORD delays[] = {30000, 120000, 600000};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Comparing the whole list also checks that a single timer is waiting, not one left over from
    // an earlier try.
    ASSERT_EQ(clock_->Due(), std::vector<ULONGLONG>{start + delays[i]});
    // Stops one millisecond short, at 29999 in the first round, to show that the retry does not
    // come early; the next step of 1 makes it due.
    clock_->Advance(delays[i] - 1);
    EXPECT_EQ(clock_->Due(), std::vector<ULONGLONG>{start + delays[i]});  // not yet
    clock_->Advance(1);
    // The notice's own request counts too, so the first retry (i = 0) is request 2 and the last
    // one request 4.
    ASSERT_TRUE(PumpUntil([&] { return cloud_.Requests(number) == i + 2; }));
    // After the third retry no other is planned, so there is no such line to wait for; the give-up
    // line is checked after the loop.
    if (i < 2) {
      ASSERT_TRUE(WaitRetryPlanned(oid, i + 2));
    }
    // The next delay runs from the moment the failed retry was handled, so the base moves on each
    // round.
    start = clock_->Now();
  }
  ASSERT_TRUE(WaitLogged(L"CMyOrderManager::PlanRetry",
                         L"give up download:oid=" + std::to_wstring(oid) + L",tries=4"));
  EXPECT_TRUE(clock_->Due().empty());
  EXPECT_EQ(Hidden(oid), 1);

  // A new notice gives the order its tries again; now the cloud knows it.
  cloud_.Set(number, OnlineOrderReply(number, {{Guid(cola), 1}}));
  const Stock before = StockOf(cola);
  // The notice must start a download by itself: no timer is left and the clock is not advanced
  // here.
  ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
  ASSERT_TRUE(WaitUiTold(oid));
  EXPECT_EQ(Hidden(oid), 0);
  ExpectLowered(cola, before, 1);
}

TEST_F(OnlineOrderTest, StockMoveThatFailsUndoesAllOfThemAndIsTriedAgain) {
  const UINT cola = sale_->Catalogue().cola, kungPao = sale_->Catalogue().kungPao;
  const std::wstring number = NextNumber();
  cloud_.Set(number, OnlineOrderReply(number, {{Guid(cola), 2}, {Guid(kungPao), 1}}));
  const UINT oid = AddHiddenOnlineOrder(sale_->Data(), sale_->Station().bid, number);
  const Stock colaBefore = StockOf(cola), kungPaoBefore = StockOf(kungPao);
  // Only the second product's update fails: the first one's must be undone.
  ASSERT_LT(cola, kungPao);
  // The trigger fires on kungPao's row alone. Cola has the lower id, so its update can go through
  // before the failure and there is something to undo.
  const std::string when = "NEW.id=" + std::to_string(kungPao);
  pelk::datatest::ExecSql(sale_->Data(),
                          pelk::datatest::FailTriggerSql(pelk::datatest::kSqlite, "online_fail", "UPDATE",
                                                         "pelkProduct", when.c_str()));

  ASSERT_EQ(manager_->NotifyRecvOnlineOrder(0, oid), 0u);
  ASSERT_TRUE(WaitRetryPlanned(oid, 1));
  // Dropped only once the failure has been handled, or the first attempt might succeed. It has to
  // go before the clock moves, or the retry would fail as well.
  sale_->Data().ExecSQL(L"DROP TRIGGER IF EXISTS online_fail");
  ExpectLowered(cola, colaBefore, 0);
  ExpectLowered(kungPao, kungPaoBefore, 0);
  EXPECT_EQ(Hidden(oid), 1);  // hidden again until its stock moved
  EXPECT_FALSE(UiToldOf(sale_->Till(), oid));

  // Exactly the first retry's delay, which makes the planned download due.
  clock_->Advance(30000);
  ASSERT_TRUE(WaitUiTold(oid));
  // The retry asks the cloud again and does not just repeat the stock move.
  EXPECT_EQ(cloud_.Requests(number), 2);
  EXPECT_EQ(Hidden(oid), 0);
  // Measured from before the failed attempt: 2 and 1 in total, so nothing of that attempt was kept
  // and added to the retry's.
  ExpectLowered(cola, colaBefore, 2);
  ExpectLowered(kungPao, kungPaoBefore, 1);
}

}  // namespace
}  // namespace cashier::tilltest
