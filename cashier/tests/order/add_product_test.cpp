// The add-product dialog run modally as the order view runs it, driven from
// its loop's idle turns with typed text and clicks: the price formula of a
// weighed line and of an attribute option, typed weights read exactly, the
// checks OK makes, the fee and name inputs, and the regional stock asked of
// the cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cashier/order/dlg_add_order_product.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/tests/support/field_entry.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/online_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/product_attribute.h"
#include "data/records/product_attribute_selector.h"
#include "platform/ui/screen.h"
#include "skin/api/qvs_api.h"
#include "skin/instances/pxy_records.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_add_order_product;
using pelk::testing::ScriptedReply;
using Step = std::function<bool(CDlgAddOrderProduct&)>;

class AddProductTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    env_ = new SaleEnv;
    ASSERT_TRUE(env_->Ready());
    CDataManager& data = env_->Data();
    weighed_ = Product(L"牛肉", L"G01", 1200, [](CProduct& p) {
      p.pEnableWeight = 1;
      p.pUnit = L"kg";
    });
    sized_ = Product(L"奶茶", L"T01", 1000, {});
    regional_ = Product(L"大米", L"R01", 5000, [](CProduct& p) { p.pStockMode = 1; });
    dear_ = Product(L"金条", L"D01", 9999699, {});
    env_->AddAttribute(sized_, L"size", L"规格", {{L"大杯", 200}, {L"中杯", 0}});
    // The region's stock is asked with the clerk's cloud token.
    UseForDownloads(data, env_->Station().uid);
  }
  static void TearDownTestSuite() {
    delete env_;
    env_ = nullptr;
  }

  static UINT Product(LPCWSTR name, LPCWSTR code, UINT price, const std::function<void(CProduct&)>& adjust) {
    const UINT pid = env_->AddProduct(name, code, L"", price, 10);
    if (adjust) {
      CProduct p = env_->ReadProduct(pid);
      adjust(p);
      p.m_ullMask = ProductCol::pEnableWeight | ProductCol::pUnit | ProductCol::pStockMode;
      p.m_ullWhere = ProductCol::id;
      EXPECT_EQ(env_->Data().SetProduct(p), 0u);
    }
    return pid;
  }

  // Runs the dialog modally; the steps run in turn at its idle turns, each
  // once it answers true. The modal result.
  INT_PTR Run(CDlgAddOrderProduct& dlg, std::vector<Step> steps, size_t needed = SIZE_MAX) {
    size_t next = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The dialog's window as the GUI thread last saw it: the waker must not read the dialog itself.
    std::atomic<HWND> shown{nullptr};
    pelk::testing::SetIdleStep([&] {
      shown = dlg.GetSafeHwnd();
      if (shown == nullptr) return false;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "stopped at step " << next;
        dlg.EndDialog(IDABORT);
        return true;
      }
      if (next < steps.size() && steps[next](dlg)) {
        ++next;
        return true;
      }
      return false;
    });
    // Wakes the loop now and then, so that a step waiting for a condition is asked again.
    std::atomic<bool> done{false};
    std::thread waker([&] {
      while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (HWND hwnd = shown) ::PostMessageW(hwnd, WM_NULL, 0, 0);
      }
    });
    const INT_PTR result = dlg.DoModal();
    done = true;
    waker.join();
    pelk::testing::SetIdleStep(nullptr);
    EXPECT_EQ(next, std::min(needed, steps.size()));
    return result;
  }

  // Steps: the edit's text replaced by typing; a click on OK.
  static Step Type(int id, std::wstring text) {
    return [id, text](CDlgAddOrderProduct& dlg) {
      HWND edit = ::GetDlgItem(dlg.GetSafeHwnd(), id);
      DismissFloat();
      ::SetActiveWindow(dlg.GetSafeHwnd());
      ::SetFocus(edit);
      ::SendMessageW(edit, EM_SETSEL, 0, -1);
      pelk::testing::Key(VK_DELETE);
      pelk::testing::TypeText(text);
      return true;
    };
  }
  // The floating message of a step before stays up on the virtual clock: it
  // is put away before a click, which it would take otherwise.
  static void DismissFloat() {
    CPelkCashierApp* app = GetCashierApp();
    if (app != nullptr && app->GetFloatMsg().GetSafeHwnd() != nullptr) app->GetFloatMsg().Hide(FALSE);
  }
  static void Click(CDlgAddOrderProduct& dlg, int id) {
    DismissFloat();
    ::SetActiveWindow(dlg.GetSafeHwnd());
    ClickControl(dlg.GetSafeHwnd(), id);
  }
  // OK as its button sends it (a click right after a floating message does
  // not reach the button on the headless screen).
  static Step Ok() {
    return [](CDlgAddOrderProduct& dlg) {
      dlg.SendMessage(WM_COMMAND, IDOK);
      return true;
    };
  }
  // An option element's click as the skin tells it to the dialog.
  static void ChooseOption(CDlgAddOrderProduct& dlg, LPCWSTR element) {
    tagQVSNMCLICK click{};
    click.hdr.hwndFrom = dlg.GetSafeHwnd();
    click.hdr.code = static_cast<UINT>(QVS_NM_CLICK);
    click.pszElement = element;
    dlg.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  }
  static std::wstring Shown(CDlgAddOrderProduct& dlg, const wchar_t* path) {
    return ElementText(dlg.GetSafeHwnd(), path);
  }

  static inline SaleEnv* env_ = nullptr;
  static inline UINT weighed_ = 0, sized_ = 0, regional_ = 0, dear_ = 0;
};

TEST_F(AddProductTest, AWeighedLineIsPricedFromTheTypedWeightReadExactly) {
  CDlgAddOrderProduct dlg(weighed_, 0, nullptr, nullptr);
  struct Case {
    std::wstring typed;
    UINT weight, price;
    std::wstring formula;
  } cases[] = {
      {L"1.5", 150, 1800, L"12.00 x 1.50 = 18.00"},
      {L"1.05", 105, 1260, L"12.00 x 1.05 = 12.60"},  // a float reads 1.05 as 1.0499...
      {L"2.10", 210, 2520, L"12.00 x 2.10 = 25.20"},
      {L"0.335", 33, 396, L"12.00 x 0.33 = 3.96"},  // digits past the hundredths are dropped
      {L"1.5", 150, 1800, L"12.00 x 1.50 = 18.00"},
  };
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(Type(ids::kEditWeight, c.typed));
    steps.push_back([&c](CDlgAddOrderProduct& d) {
      if (d.GetWeight() != c.weight) return false;
      EXPECT_EQ(d.GetOrderProduct().opPrice, c.price) << win::ToUtf8(c.typed.c_str());
      EXPECT_EQ(d.GetPriceText(), CString(c.formula.c_str()));
      EXPECT_EQ(Shown(d, ids::kPriceText), c.formula);
      return true;
    });
  }
  steps.push_back([](CDlgAddOrderProduct& d) {
    EXPECT_EQ(Shown(d, ids::kNameText), L"牛肉 1.50kg");
    EXPECT_FALSE(ElementVisible(d.GetSafeHwnd(), ids::kCountInput));
    return true;
  });
  steps.push_back(Ok());
  ASSERT_EQ(Run(dlg, steps), IDOK);
  const COrderProduct& line = dlg.GetOrderProduct();
  EXPECT_EQ(line.opWeights, 150u);
  EXPECT_EQ(line.opCount, 1u);
  EXPECT_EQ(line.opPrice, 1800u);
  EXPECT_EQ(line.opTotalPrice, 1800u);
  EXPECT_EQ(line.opProductPrice, 1200u);
}

TEST_F(AddProductTest, AnOptionsPriceJoinsTheLineAndOkNamesAnUnchosenAttribute) {
  CDlgAddOrderProduct dlg(sized_, 0, nullptr, nullptr);
  const INT_PTR result =
      Run(dlg, {Type(ids::kEditCount, L"3"),
                [](CDlgAddOrderProduct& d) { return d.GetOrderProduct().opCount == 3; }, Ok(),
                [](CDlgAddOrderProduct& d) {
                  // Nothing chosen yet: the dialog stays and says what is missing.
                  if (FloatMessage() != L"请选择规格") return false;
                  EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
                  EXPECT_EQ(d.GetPriceText(), CString(L"10.00 x 3 = 30.00"));
                  ChooseOption(d, L"size.大杯");
                  return true;
                },
                [](CDlgAddOrderProduct& d) {
                  if (d.GetOrderProduct().opAttributeFee != 200) return false;
                  EXPECT_EQ(d.GetOrderProduct().opPrice, 1200u);
                  EXPECT_EQ(d.GetOrderProduct().opTotalPrice, 3600u);
                  EXPECT_EQ(d.GetPriceText(), CString(L"(10.00 + 2.00) x 3 = 36.00"));
                  EXPECT_EQ(Shown(d, ids::kAttributesText), L"大杯");
                  return true;
                },
                Ok()});
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetOrderProduct().opAttribute, CString(L"大杯"));
  std::unique_ptr<COPAttributeSelector> selector = dlg.TakeAttributeSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(dlg.GetAttributeSelector(), nullptr);
  EXPECT_EQ(selector->total, 200);
}

TEST_F(AddProductTest, AClickOnAnOptionChoosesIt) {
  CDlgAddOrderProduct dlg(sized_, 0, nullptr, nullptr);
  const INT_PTR result = Run(dlg, {[](CDlgAddOrderProduct& d) {
                                     DismissFloat();
                                     ::SetActiveWindow(d.GetSafeHwnd());
                                     ClickElement(d.GetSafeHwnd(), L"propline/size/propvals/size.大杯");
                                     return true;
                                   },
                                   [](CDlgAddOrderProduct& d) {
                                     if (d.GetOrderProduct().opAttributeFee != 200) return false;
                                     EXPECT_EQ(Shown(d, ids::kAttributesText), L"大杯");
                                     return true;
                                   },
                                   Ok()});
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetOrderProduct().opAttribute, CString(L"大杯"));
}

// A cashier taps +1 (a button takes the focus) and types the count: the
// characters go to the count, whose text they replace, not to the button.
TEST_F(AddProductTest, ACountTypedWhileAButtonHasTheFocusGoesToTheCount) {
  CDlgAddOrderProduct dlg(sized_, 0, nullptr, nullptr);
  const INT_PTR result = Run(dlg, {[](CDlgAddOrderProduct& d) {
                                     DismissFloat();
                                     ::SetActiveWindow(d.GetSafeHwnd());
                                     ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), ids::kBtnCountUp));
                                     pelk::testing::TypeText(L"56");
                                     return true;
                                   },
                                   [](CDlgAddOrderProduct& d) {
                                     if (ControlText(d.GetSafeHwnd(), ids::kEditCount) != L"56") return false;
                                     EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.GetSafeHwnd(), ids::kEditCount));
                                     d.EndDialog(IDCANCEL);
                                     return true;
                                   }});
  EXPECT_EQ(result, IDCANCEL);
}

// A count or fee the line cannot hold (its totals are INT columns) is refused
// whole, however it comes: typed, key by key as a scanner sends it, or
// pasted. The field goes back to what it showed before the entry, selected;
// the digits before the refused one never stay as a count nobody typed. The
// message stands until the next key; the rest of a refused typed entry and
// the Enter that ends it are dropped, so nothing is confirmed by it.
TEST_F(AddProductTest, ACountOrFeeTheLineCannotHoldIsRefusedWhole) {
  constexpr wchar_t kPastLine[] = L"本行金额不能超过21474836.47元";
  struct Case {
    bool dear;  // 99996.99 a unit, else 10.00
    int edit;
    EntryWay way;
    const wchar_t* entered;
    bool refused;
    const wchar_t* shown;  // the field afterwards
    UINT count;
    LONG fee;
    const wchar_t* formula;
  } const cases[] = {
      {true, ids::kEditCount, EntryWay::kTyped, L"88000001", true, L"1", 1, 0, L"99996.99 x 1 = 99996.99"},
      {true, ids::kEditCount, EntryWay::kKeyed, L"88000001", true, L"1", 1, 0, L"99996.99 x 1 = 99996.99"},
      {true, ids::kEditCount, EntryWay::kPasted, L"88000001", true, L"1", 1, 0, L"99996.99 x 1 = 99996.99"},
      {true, ids::kEditCount, EntryWay::kTyped, L"214", false, L"214", 214, 0,
       L"99996.99 x 214 = 21399355.86"},
      {true, ids::kEditCount, EntryWay::kPasted, L"214", false, L"214", 214, 0,
       L"99996.99 x 214 = 21399355.86"},
      {false, ids::kEditCount, EntryWay::kKeyed, L"3000000000", true, L"1", 1, 0, L"10.00 x 1 = 10.00"},
      {false, ids::kEditFee, EntryWay::kTyped, L"21474836.48", true, L"0.00", 1, 0, L"10.00 x 1 = 10.00"},
      {false, ids::kEditFee, EntryWay::kPasted, L"21474836.48", true, L"0.00", 1, 0, L"10.00 x 1 = 10.00"},
      // A unit of exactly the largest amount a line holds.
      {false, ids::kEditFee, EntryWay::kTyped, L"21474826.47", false, L"21474826.47", 1, 2147482647,
       L"21474836.47 x 1 = 21474836.47"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EntryWayName(c.way) << " " << win::ToUtf8(c.entered));
    CDlgAddOrderProduct dlg(c.dear ? dear_ : sized_, 0, nullptr, nullptr);
    auto field = [&c](CDlgAddOrderProduct& d) { return ::GetDlgItem(d.GetSafeHwnd(), c.edit); };
    std::vector<Step> steps = {
        [&](CDlgAddOrderProduct& d) {
          DismissFloat();
          ::SetActiveWindow(d.GetSafeHwnd());
          // The count has the focus with its text selected; the fee is chosen so.
          if (c.edit != ids::kEditCount) {
            ::SetFocus(field(d));
            ::SendMessageW(field(d), EM_SETSEL, 0, -1);
          }
          EnterText(c.way, c.entered);
          return true;
        },
        [&](CDlgAddOrderProduct& d) {
          const COrderProduct& line = d.GetOrderProduct();
          if (c.refused ? FloatMessage() != kPastLine || !FloatShown()
                        : line.opCount != c.count || line.opOtherFee != c.fee)
            return false;
          // A scan's last digits come after the refusal: they are dropped too.
          if (ControlText(d.GetSafeHwnd(), c.edit) != c.shown) return false;
          EXPECT_EQ(line.opCount, c.count);
          EXPECT_EQ(line.opOtherFee, c.fee);
          EXPECT_EQ(d.GetPriceText(), CString(c.formula));
          if (!c.refused) {
            d.SendMessage(WM_COMMAND, IDCANCEL);
            return true;
          }
          EXPECT_TRUE(AllSelected(field(d)));
          if (c.edit == ids::kEditCount && c.way == EntryWay::kTyped)
            pelk::testing::CaptureScreenImage().SaveShot("add_product_count_refused.png");
          // A scanner ends its code with Enter: it ends the refused entry, nothing more.
          if (c.way != EntryWay::kPasted) pelk::testing::Key(VK_RETURN);
          return true;
        },
        [&](CDlgAddOrderProduct& d) {
          EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
          EXPECT_TRUE(FloatShown());
          // The next key begins a new entry over the selected text, and the message goes.
          pelk::testing::TypeText(L"5");
          return true;
        },
        [&](CDlgAddOrderProduct& d) {
          if (ControlText(d.GetSafeHwnd(), c.edit) != L"5") return false;
          EXPECT_FALSE(FloatShown());
          d.SendMessage(WM_COMMAND, IDCANCEL);
          return true;
        },
    };
    if (!c.refused) steps.resize(2);
    Run(dlg, steps);
  }
}

// A cashier who typed a count the line cannot hold by hand, with no Enter,
// reads the message and types again after a pause: that key begins a new
// entry over the selected text. Only keys that keep coming without a pause,
// as a scanner's do, are the rest of the refused entry.
TEST_F(AddProductTest, AKeyAfterAPauseBeginsANewEntryOverARefusedOne) {
  CDlgAddOrderProduct dlg(dear_, 0, nullptr, nullptr);
  DWORD refusedAt = 0;
  Run(dlg, {[](CDlgAddOrderProduct& d) {
              DismissFloat();
              ::SetActiveWindow(d.GetSafeHwnd());
              EnterText(EntryWay::kKeyed, L"88000001");
              return true;
            },
            [&](CDlgAddOrderProduct& d) {
              if (!FloatShown() || ControlText(d.GetSafeHwnd(), ids::kEditCount) != L"1") return false;
              refusedAt = ui::ClockNow();
              return true;
            },
            [&](CDlgAddOrderProduct&) {
              // The cashier's pause, on whichever clock the layer keeps.
              if (ui::IsClockVirtual()) ui::AdvanceClock(1000);
              if (ui::ClockNow() - refusedAt < 1000) return false;
              pelk::testing::Key('2');
              return true;
            },
            [&](CDlgAddOrderProduct& d) {
              if (ControlText(d.GetSafeHwnd(), ids::kEditCount) != L"2") return false;
              EXPECT_FALSE(FloatShown());
              EXPECT_EQ(d.GetOrderProduct().opCount, 2u);
              d.SendMessage(WM_COMMAND, IDCANCEL);
              return true;
            }});
}

TEST_F(AddProductTest, OkRefusesACountOfNoneOrBeyondTheStock) {
  const UINT water = env_->Catalogue().water;  // one salable unit
  CDlgAddOrderProduct dlg(water, 0, nullptr, nullptr);
  const INT_PTR result = Run(dlg, {Type(ids::kEditCount, L"0"), Ok(),
                                   [](CDlgAddOrderProduct& d) {
                                     if (FloatMessage() != L"商品购买数量不能少于1件") return false;
                                     EXPECT_EQ(ControlText(d.GetSafeHwnd(), ids::kEditCount), L"1");
                                     return true;
                                   },
                                   Type(ids::kEditCount, L"2"), Ok(),
                                   [](CDlgAddOrderProduct& d) {
                                     if (FloatMessage() != L"商品库存不足！") return false;
                                     EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
                                     return true;
                                   },
                                   Type(ids::kEditCount, L"1"), Ok()});
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetOrderProduct().opCount, 1u);
}

TEST_F(AddProductTest, TheFeeButtonsStopAtOneYuanAndAnEmptyNameGivesTheProductsBack) {
  const UINT cola = env_->Catalogue().cola;
  CDlgAddOrderProduct dlg(cola, 0, nullptr, nullptr);
  auto fee = [](CDlgAddOrderProduct& d) { return d.GetOrderProduct().opOtherFee; };
  const INT_PTR result = Run(dlg, {[&](CDlgAddOrderProduct& d) {
                                     EXPECT_EQ(ControlText(d.GetSafeHwnd(), ids::kEditFee), L"0.00");
                                     Click(d, ids::kBtnFeeUp);
                                     return true;
                                   },
                                   [&](CDlgAddOrderProduct& d) {
                                     if (fee(d) != 100) return false;
                                     // Exactly 1.00: "-1.00" leaves it.
                                     Click(d, ids::kBtnFeeDown);
                                     return true;
                                   },
                                   [&](CDlgAddOrderProduct& d) {
                                     EXPECT_EQ(fee(d), 100);
                                     EXPECT_EQ(ControlText(d.GetSafeHwnd(), ids::kEditFee), L"1.00");
                                     EXPECT_EQ(d.GetPriceText(), CString(L"4.00 x 1 = 4.00"));
                                     return true;
                                   },
                                   Type(ids::kEditFee, L"0.125"),  // rounded to the fen
                                   [&](CDlgAddOrderProduct& d) { return fee(d) == 13; },
                                   [](CDlgAddOrderProduct& d) {
                                     d.SendMessage(WM_COMMAND, ids::kCmdEditName);
                                     return true;
                                   },
                                   [](CDlgAddOrderProduct& d) {
                                     if (!d.IsEditingName()) return false;
                                     EXPECT_EQ(ControlText(d.GetSafeHwnd(), ids::kEditName), L"可乐");
                                     return true;
                                   },
                                   Type(ids::kEditName, L""),
                                   [](CDlgAddOrderProduct&) {
                                     pelk::testing::Key(VK_RETURN);  // ends the editing, not the dialog
                                     return true;
                                   },
                                   [](CDlgAddOrderProduct& d) {
                                     if (d.IsEditingName()) return false;
                                     EXPECT_EQ(d.GetOrderProduct().opName, CString(L"可乐"));
                                     EXPECT_EQ(Shown(d, ids::kNameText), L"可乐");
                                     EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
                                     d.SendMessage(WM_COMMAND, ids::kCmdEditName);
                                     return true;
                                   },
                                   Type(ids::kEditName, L"冰可乐"),
                                   [](CDlgAddOrderProduct&) {
                                     pelk::testing::Key(VK_RETURN);
                                     return true;
                                   },
                                   [](CDlgAddOrderProduct& d) { return !d.IsEditingName(); }, Ok()});
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.GetOrderProduct().opName, CString(L"冰可乐"));
  EXPECT_EQ(dlg.GetOrderProduct().opOtherFee, 13);
  EXPECT_EQ(dlg.GetOrderProduct().opPrice, 313u);
}

TEST_F(AddProductTest, ARegionalStockProductIsConfirmedOnlyWhenTheMembersRegionHasStock) {
  CCustomer member;
  member.id = env_->Catalogue().member;
  member.bcRegion = L"浙江";
  member.bcProvince = L"浙江省";
  member.m_ullMask = CustomerCol::bcRegion | CustomerCol::bcProvince;
  member.m_ullWhere = CustomerCol::id;
  ASSERT_EQ(env_->Data().SetCustomer(member), 0u);
  struct Case {
    const char* name;
    const CCustomer* member;
    std::string reply;  // empty: nothing asked
    std::wstring shown;
    bool ok;
  } cases[] = {
      {"no member", nullptr, "", L"库存查询失败，会员注册区域未配置!", false},
      {"none in the region", &member, R"({"errCode":0,"stock":{"address":"仓库","stock":0}})",
       L"该区域当前无货", false},
      {"five in the region", &member, R"({"errCode":0,"stock":{"address":"仓库","stock":5}})", L"剩余：5",
       true},
  };
  for (const Case& c : cases) {
    if (!c.reply.empty()) Cloud().Queue("POST", "/product/gps", ScriptedReply::Ok(c.reply));
    CDlgAddOrderProduct dlg(regional_, 0, c.member, nullptr);
    const INT_PTR result =
        Run(dlg,
            {[&c](CDlgAddOrderProduct& d) {
               if (Shown(d, ids::kRegionStock) != c.shown) return false;
               EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), IDOK)) != FALSE, c.ok) << c.name;
               // What Enter sends, also while the button is disabled.
               d.SendMessage(WM_COMMAND, IDOK);
               return true;
             },
             [&c](CDlgAddOrderProduct& d) {
               EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd())) << c.name;
               d.EndDialog(IDCANCEL);
               return true;
             }},
            c.ok ? 1 : 2);
    EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.name;
  }
}

}  // namespace
}  // namespace cashier::tilltest
