// The shop every printing test draws from: a SQLite database in a temporary
// program folder (with its "pelkdesk.ini", so a printer program copied into
// the folder reads the same rows), filled with the rows below.
//
//  business  "pelk-shop" (bUsername, also the configured account), bName "小馆"
//  station   sName "front", sDisplay "前台"; cashier cName "till-1", cNumber "T01",
//            bill template = bill80x200Template, recharge template = rechargeTemplate
//  saler     "王" "五", number "E07"; customer "M0001" with 320 points
//  categories 酒水 (drinksCategory), 热菜 (hotCategory), 其他 (otherCategory);
//            "黄酒" belongs to both 酒水 and 热菜
//  products  可乐 300 (酒水), 宫保鸡丁 2800 (热菜), 散装花生 2000 a 斤, weighed (其他),
//            黄酒 1500 (酒水, 热菜), 双人套餐 2100 (其他) and 20 dishes "菜品01".."菜品20"
//            at 5000 (热菜)
//  templates bill80x200Template: custom 80 x 200 mm, the bill's built-in template
//            (empty text); billA4Template: paper 9 (A4); billTallTemplate: custom
//            80 mm wide, height 0 (one long strip); rechargeTemplate: custom 80 x 200 mm
//            with kRechargeTemplateText; kitchenTemplate: custom 80 x 200 mm with
//            kKitchenTemplateText. Each: font 10 pt, page space 5, row and column space 2.
//  kitchen   hotPrinter (category 热菜) and barPrinter (category 酒水), both with
//            kitchenTemplate, their device names the queue names given to Open
//
// Orders, all committed on kSummaryDay (local noon) unless said otherwise:
//  orderId      "P20261201001": oProductPrice 10000, oPrice 9000 (discount -10.00),
//               paid 9000, saler and customer set, oPoint 90; dinner room "牡丹厅" in
//               2 tables for 4 people. Lines, in id order:
//                 kungPaoLine   宫保鸡丁 x1 2800, attribute "微辣", remark "少油"
//                 peanutLine    散装花生 weighed 150 (1.50斤) at 2000 a 斤, opPrice 3000
//                 colaLine      可乐 x2 at 300
//                 wineLine      黄酒 x1 1500 (in both kitchen categories)
//                 mealLine      双人套餐 x1 2100, with mealSubLines (2 sub lines at 0)
//               Payments: CASH 5000 "C-001", "weixin" 3000 card "wx-7788", "BANKNOTE" 1000.
//  onlineOrderId "P20261201002": oIsOnline 1 with the saler set, no dinner, one
//               line 可乐 x1; its payments test the day's edges: ALIPAY 200 at
//               00:00:00 and 300 at 23:59:59 of the day (counted), POS 777 at 23:59:59
//               of the day before and 888 at 00:00:00 of the day after (not counted).
//  longOrderId  "P20261201003": the 20 dishes x1 (longLines, in order), oPrice 100000,
//               paid CASH 100000.
//  rechargeOrderId "P20261201004": oType "RECHARGE", oPrice 18456, paid CASH 18456
//               with pType "RECHARGE".
//  otherOrderId "P20261130001", committed the day before: one line 宫保鸡丁 x3
//               (otherLine), unpaid: its line id is foreign to every other order.
//
// On kSummaryDay the business thus took CASH 123456 in 3 payments ("1234.56元",
// "共3笔"), ALIPAY 500 in 2, recharges 18456 in 1, 127956 in 7 payments in all
// (the "weixin" payment is stored in lower case as written), and 4 orders were
// committed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "data/tests/data_test_env.h"
#include "foundation/ui/ui_manager.h"
#include "testing/temp_program_folder.h"

class COrderManager;

namespace pelk::printtest {

extern const wchar_t kRechargeTemplateText[];
extern const wchar_t kKitchenTemplateText[];

class PrintFixture {
 public:
  PrintFixture();
  ~PrintFixture();
  PrintFixture(const PrintFixture&) = delete;
  PrintFixture& operator=(const PrintFixture&) = delete;

  // Opens a fresh SQLite database in the folder and adds every row above; the
  // kitchen printers' device names are the queue names. 0, or the first
  // failing code.
  DWORD Open(const std::wstring& hotQueue = L"kitchen-hot", const std::wstring& barQueue = L"kitchen-bar");

  // The step of Open (or UseRuntime) that failed, for a test's message.
  const std::string& FailedStep() const { return failedStep_; }

  pelk::datatest::DataEnv& Env() { return env_; }
  CDataManager& Data() { return env_.Data(); }
  const pelk::testing::TempProgramFolder& Folder() const { return env_.Folder(); }

  // Points the runtime context at the fixture's business, station, cashier and saler.
  DWORD UseRuntime(CRuntimeManager& runtime) const;
  // The cashier's bill or recharge template (0: none configured). A runtime
  // context keeps the cashier it read: point it at the cashier again afterwards.
  DWORD SetBillTemplate(UINT templateId);
  DWORD SetRechargeTemplate(UINT templateId);
  // A further enabled kitchen printer of the station; its id, 0 on failure.
  UINT AddKitchenPrinter(UINT categoryId, const std::wstring& category, UINT templateId,
                         const std::wstring& deviceName);

  // Local midnight starting kSummaryDay (2026-12-01) and its noon.
  static LONGLONG SummaryDayStart();
  static LONGLONG SummaryDayNoon() { return SummaryDayStart() + 12 * 3600; }

  static constexpr const wchar_t* kBusinessAccount = L"pelk-shop";

  UINT businessId = 0, stationId = 0, cashierId = 0, salerId = 0, customerId = 0;
  UINT drinksCategory = 0, hotCategory = 0, otherCategory = 0;
  UINT bill80x200Template = 0, billA4Template = 0, billTallTemplate = 0, rechargeTemplate = 0,
       kitchenTemplate = 0;
  UINT hotPrinter = 0, barPrinter = 0;

  UINT orderId = 0, onlineOrderId = 0, longOrderId = 0, rechargeOrderId = 0, otherOrderId = 0;
  UINT kungPaoLine = 0, peanutLine = 0, colaLine = 0, wineLine = 0, mealLine = 0;
  std::vector<UINT> mealSubLines;
  std::vector<UINT> longLines;
  UINT otherLine = 0;

 private:
  pelk::datatest::DataEnv env_;
  // The order book the kitchen marks are written through, as in the till.
  std::unique_ptr<COrderManager> orders_;
  mutable std::string failedStep_;
};

// The process's UI manager while it lives: the floating messages shown, in order.
class FloatMessages : public CUIManager {
 public:
  struct Shown {
    std::wstring text;
    BOOL autoHide = FALSE;
    BOOL hideOnLeave = FALSE;
  };
  void ShowFloatMsg(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave) override {
    shown.push_back({lpszMsg != nullptr ? lpszMsg : L"", bAutoHide, bHideOnLeave});
  }
  std::vector<Shown> shown;
};

}  // namespace pelk::printtest
