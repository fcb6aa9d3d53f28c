// The counter sale of the day test's second step, from the first key to the
// bill's job complete at the private CUPS: the real till driven with XTest
// (two bar codes scanned, F6 without a member, 27 on the pay view's keypad,
// pay), beside the same two-line order saved, paid in
// cash and its bill printed by direct calls in one program (the order
// manager, the payment row, CPrintManager::PrintBill through the real
// printer program). Run under tools/test-services; the driven side needs
// the program's Xvfb. The driven side counts the till's time only: from each
// input to what it causes, polled every millisecond, not what the driver waits
// for between inputs. The ratio driven / direct is printed at the end.
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/e2e_screen.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "data/data_manager.h"
#include "data/records/order_status.h"
#include "data/records/payment.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_manager.h"
#include "printing/print_manager.h"
#include "testing/cups_jobs.h"
#include "testing/xvfb/program_xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace orderids = cashier::skin_ids::dlg_order_main;
namespace payids = cashier::skin_ids::dlg_order_pay;

constexpr char kDiSanXian[] = "2000000010106";  // 24.00
constexpr char kRice[] = "2000000010175";       //  3.00
constexpr int kBoundMs = 60000;

double gDriven = 0, gDirect = 0;  // mean seconds of each side

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The first job after the mark that is a bill, once the printer holds it whole; false when none came.
bool WaitBill(int mark) {
  for (int n = mark + 1;; ++n) {
    const std::string file = pelk::testing::WaitForCupsJobFile(n, kBoundMs);
    if (file.empty()) return false;
    if (pelk::testing::ReadPdfText(file).find("消费清单") != std::string::npos) return true;
  }
}

// The till after its first start, its printers set up; ended by main.
std::unique_ptr<cashier::daytest::DayTill> gDay;

cashier::daytest::DayTill* Till() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (pelk::testing::ProgramXvfb() == nullptr) return nullptr;
    gDay = std::make_unique<cashier::daytest::DayTill>();
    if (!gDay->Ready()) return nullptr;
    cashier::daytest::FirstStart(*gDay);
    cashier::daytest::SetUpPrinting(*gDay);
  }
  return ::testing::Test::HasFailure() ? nullptr : gDay.get();
}

// The same order as the direct calls make it: two lines, the cash payment, the order paid.
DWORD SaveCashOrder(cashier::tilltest::SaleEnv& env, COrder& order) {
  const auto& w = env.Station();
  const auto& c = env.Catalogue();
  order.Reset();
  order.oBusinessId = w.bid;
  order.oCashierId = w.cid;
  order.oStationId = w.sid;
  order.oSalerId = w.uid;
  order.MakeGuid();
  order.MakeOrderNumber(w.sid, w.cid);
  order.oType = L"COMMON";
  order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  for (const UINT pid : {c.kungPao, c.cola}) {
    const CProduct product = env.ReadProduct(pid);
    COrderProduct line;
    line.MakeGuid();
    line.opBusinessId = w.bid;
    line.opProductId = pid;
    line.opProductGuid = product.pGuid;
    line.opName = product.pName;
    line.opUnit = product.pUnit;
    line.opPrice = line.opProductPrice = line.opTotalPrice = product.pPrice;
    line.opCount = 1;
    order.AddOrderProduct(line);
  }
  UINT units = 0;
  order.RecalcProductPrice(units);
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;)
    lines.GetNext(pos)->m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  DWORD ret = COrderManager::GetInstance()->AddOrder(order, 1);
  if (ret != RESULT_OK) return ret;
  CPayment payment;
  payment.InitCashPayment(w.uid, &order, order.oPrice);
  payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
  if ((ret = env.Data().AddPayment(payment)) != RESULT_OK) return ret;
  order.m_ullMask = 0;
  order.UpdateOnPaid(payment);
  order.m_ullWhere = OrderCol::id;
  return env.Data().SetOrderEx(order, nullptr, 0);
}

// The in-process till of the direct side; ended by the test before the program
// exits, as its managers' threads must not outlive what they use.
std::unique_ptr<cashier::tilltest::SaleEnv> gEnv;
std::unique_ptr<cashier::tilltest::SalePrinting> gPrinting;

void BM_DirectSaveAndBill(benchmark::State& state) {
  if (!gEnv) {
    gEnv = std::make_unique<cashier::tilltest::SaleEnv>();
    gPrinting = std::make_unique<cashier::tilltest::SalePrinting>(*gEnv);
  }
  cashier::tilltest::SaleEnv* env = gEnv.get();
  if (!env->Ready() || !gPrinting->Ready())
    return state.SkipWithError("the till or its printing did not start");
  double total = 0;
  for (auto _ : state) {
    const int mark = pelk::testing::LastCupsJobNumber();
    const auto start = Clock::now();
    COrder order;
    if (const DWORD ret = SaveCashOrder(*env, order); ret != RESULT_OK) {
      std::fprintf(stderr, "saving the order: %lu\n", static_cast<unsigned long>(ret));
      return state.SkipWithError("the order was not saved");
    }
    if (CPrintManager::GetInstance()->PrintBill(order.id, nullptr) != RESULT_OK)
      return state.SkipWithError("the bill was not handed over");
    if (!WaitBill(mark)) {
      std::fprintf(stderr, "order %u, jobs from %d to %d\n", order.id, mark,
                   pelk::testing::LastCupsJobNumber());
      return state.SkipWithError("no bill at CUPS");
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  gDirect = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DirectSaveAndBill)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Seconds until the condition holds, polled every millisecond; negative when it does not within the bound.
double Until(const std::function<bool()>& done) {
  const auto start = Clock::now();
  const auto end = start + std::chrono::milliseconds(kBoundMs);
  while (!done()) {
    if (Clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One sale by keys and clicks: the seconds the till took, the sum of each input's time to what it
// causes (a scanned code to its line stored, F6 to the member prompt, Escape to the prompt gone, the
// pay key to the bill at CUPS); or a negative on failure. What the driver waits for between inputs
// (the prompt's focus, the pay view still after the keypad) is not counted.
double DrivenSale(cashier::daytest::DayTill& day) {
  const std::optional<RECT> field = day.ViewControl(orderids::kIds, orderids::kEditProduct);
  const std::optional<RECT> pay = day.ViewElement(payids::kIds, payids::kKeyPay);
  if (!field || !pay) return -1;
  day.Click(Centre(*field));
  const long long lastLine = day.Db().Number(L"SELECT COALESCE(MAX(id),0) FROM pelkOrderProduct");
  const std::wstring newLines =
      L"SELECT COUNT(*) FROM pelkOrderProduct WHERE id > " + std::to_wstring(lastLine);
  const int mark = pelk::testing::LastCupsJobNumber();
  double total = 0;
  auto add = [&](double seconds) {
    if (seconds < 0) return false;
    total += seconds;
    return true;
  };
  int lines = 0;
  for (const char* code : {kDiSanXian, kRice}) {
    const auto start = Clock::now();
    day.Type(code);
    day.Key(XK_Return);
    ++lines;
    // From the code's first key: the till reads the keys as they come.
    if (Until([&] { return day.Db().Number(newLines) == lines; }) < 0) return -1;
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  day.Key(XK_F6);
  if (!add(Until([&] { return day.Windows().size() == 2; }))) return -1;
  const std::optional<RECT> prompt = day.WaitWindow(cashier::skin_ids::dlg_input_customer::kIds);
  if (!prompt || !day.WaitFocus(*prompt)) return -1;
  day.Key(XK_Escape);
  if (!add(Until([&] { return day.Windows().size() == 1; }))) return -1;
  // A press on the pay view before it reaches the screen is dropped, as a
  // cashier cannot tap what is not shown yet: the keypad is waited for (not
  // counted), as the day test does.
  if (!day.WaitFor([&] { return cashier::e2etest::InkIn(day.Screen(), *pay) > 50; }) ||
      !day.WaitStill(day.ViewPanel()))
    return -1;
  // The exact amount: no change to confirm.
  for (const wchar_t* key : {payids::kKey2, payids::kKey7})
    day.Click(Centre(*day.ViewElement(payids::kIds, key)));
  // The pay key is enabled once the view took the amount.
  day.WaitStill(day.ViewPanel(), std::chrono::seconds(10));
  const auto paid = Clock::now();
  day.Click(Centre(*pay));
  if (!WaitBill(mark)) return -1;
  total += std::chrono::duration<double>(Clock::now() - paid).count();
  // Back to a new order for the next run.
  day.Click(Centre(*day.ViewElement(payids::kIds, L"group_top/btn_return")));
  day.WaitStill(day.ViewPanel());
  return total;
}

void BM_DrivenCounterSaleToBill(benchmark::State& state) {
  cashier::daytest::DayTill* day = Till();
  if (day == nullptr) {
    return state.SkipWithError("the till did not start");
  }
  double total = 0;
  for (auto _ : state) {
    const double seconds = DrivenSale(*day);
    if (seconds < 0) {
      day->Shot("bench-failed");
      return state.SkipWithError("the driven sale did not finish");
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  gDriven = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrivenCounterSaleToBill)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Under gtest, so that the program's X server is up and the frame's failures are reported. The direct
// side runs first: its in-process till is set up before the driven till's first start.
TEST(CounterSaleBench, DrivenBesideDirect) {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gDriven > 0 && gDirect > 0)
    std::printf("driven %.0f ms, direct %.0f ms, ratio %.2f (aim: within 1.5)\n", gDriven * 1000,
                gDirect * 1000, gDriven / gDirect);
  gDay.reset();
  gPrinting.reset();
  gEnv.reset();
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  benchmark::Initialize(&argc, argv);
  return RUN_ALL_TESTS();
}
