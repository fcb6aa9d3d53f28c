// The product touch panel in the running order view: category bars and the
// chosen category's tiles, a tile's click through the add-product dialog,
// and the buttons of the order's items (+1, -1, change, delete), which a
// finished order refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/order/dlg_add_order_product.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/tests/order/order_entry_fixture.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ptp = cashier::skin_ids::ptp;

class TouchPanelTest : public OrderViewTest {
 protected:
  void SetUp() override {
    OrderViewTest::SetUp();
    env_.Data().SetCashierSettingLong(env_.Station().cid, CASHIER_SETTING_ORDER_USE_PTP, 1);
    drinks_ = Category(L"饮料", 0, 2);
    staples_ = Category(L"主食", 0, 1);
    juice_ = Category(L"果汁", drinks_, 0);
    Map(drinks_, Goods().cola);
    Map(juice_, Goods().water);
  }
  UINT Category(LPCWSTR name, UINT parent, int index) {
    CProductCategory c;
    c.pcBusinessId = env_.Station().bid;
    c.pcParentId = parent;
    c.pcName = name;
    c.pcIndex = index;
    c.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
    EXPECT_EQ(env_.Data().AddProductCategory(c), 0u);
    return c.id;
  }
  void Map(UINT category, UINT product) {
    CProductCategoryMap m;
    m.pcmBusinessId = env_.Station().bid;
    m.pcmCategoryId = category;
    m.pcmProductId = product;
    m.m_ullMask = ProductCategoryMapCol::kAll & ~ProductCategoryMapCol::id;
    EXPECT_EQ(env_.Data().AddProductCategoryMap(m), 0u);
  }
  CDlgProductTouchPanel& Panel() { return *View().GetTouchPanel(); }
  static std::wstring Name(const wchar_t* prefix, UINT id) { return prefix + std::to_wstring(id); }
  std::wstring TileText(UINT pid, const wchar_t* part) {
    void* tile = qvsGridGetItemById(Panel().GetProductGrid(), Name(L"p", pid).c_str());
    wchar_t text[128] = L"<none>";
    if (tile != nullptr) qvsGridGetItemText(Panel().GetProductGrid(), tile, text, 128, part);
    return text;
  }
  std::wstring ItemText(COrderProduct* line, const wchar_t* part) {
    wchar_t text[128] = L"<none>";
    if (line != nullptr && line->viewItem != nullptr)
      qvsListBoxGetItemText(Panel().GetOrderedList(), line->viewItem, part, text, 128);
    return text;
  }
  // An item button's click as the list tells it to the panel.
  void PressItemButton(COrderProduct* line, const wchar_t* button) {
    tagQVSNMLISTCLICK click{};
    click.base.hdr.hwndFrom = qvsGetWindow(Panel().GetOrderedList());
    click.base.hdr.idFrom = ptp::kListOrdered;
    click.base.hdr.code = static_cast<UINT>(QVS_NM_CLICK);
    click.base.pszElement = button;
    click.item.hItem = static_cast<QVSLISTITEM>(line->viewItem);
    Panel().SendMessage(WM_NOTIFY, ptp::kListOrdered, reinterpret_cast<LPARAM>(&click));
  }
  // The add-product dialog when it is the active window.
  static CDlgAddOrderProduct* OpenDialog() {
    return dynamic_cast<CDlgAddOrderProduct*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
  }

  UINT drinks_ = 0, staples_ = 0, juice_ = 0;
  tagQVSNMLIST notice_{};
};

TEST_F(TouchPanelTest, TilesAddThroughTheDialogAndItemButtonsChangeTheLine) {
  const UINT cola = Goods().cola;
  script_.answerBoxes = false;
  LoggedIn()
      .Then([&] {
        CDlgOrderMain& v = View();
        EXPECT_EQ(v.IsTouchPanelMode(), 1);
        void* bar = Panel().GetCategoryBar();
        EXPECT_NE(qvsTBFindItem(bar, Name(L"m", drinks_).c_str()), nullptr);
        EXPECT_NE(qvsTBFindItem(bar, Name(L"m", staples_).c_str()), nullptr);
        // The highest index first, chosen; its own products under "全部".
        EXPECT_EQ(std::wstring(qvsTBGetSelectedItemName(bar)), Name(L"m", drinks_));
        void* subs = Panel().GetSubCategoryBar();
        void* all = qvsTBFindItem(subs, Name(L"s", drinks_).c_str());
        wchar_t text[32] = {};
        qvsTBGetItemText(subs, all, nullptr, text, 32);
        EXPECT_EQ(std::wstring(text), L"全部");
        EXPECT_NE(qvsTBFindItem(subs, Name(L"s", juice_).c_str()), nullptr);
        EXPECT_EQ(Panel().GetCurrentCategory(), drinks_);
        EXPECT_EQ(TileText(cola, ptp::kTilePrice), L"3.00");
        EXPECT_EQ(TileText(cola, ptp::kTileStock), L"剩50");
        EXPECT_EQ(TileText(Goods().water, ptp::kTilePrice), L"<none>");
        Panel().LoadCategoryProducts(juice_);
        EXPECT_EQ(TileText(Goods().water, ptp::kTileStock), L"剩1");
        Panel().LoadCategoryProducts(drinks_);
        pelk::testing::Pump();
        pelk::testing::Advance(60);
        pelk::testing::Pump();
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("touch-panel.png");
        // A tile's click always opens the dialog.
        void* tile = qvsGridGetItemById(Panel().GetProductGrid(), Name(L"p", cola).c_str());
        // Posted (the dialog's loop must not run inside this step): the record outlives the step.
        tagQVSNMLIST& notice = notice_;
        notice.hdr.hwndFrom = qvsGetWindow(Panel().GetProductGrid());
        notice.hdr.idFrom = ptp::kGridProducts;
        notice.hdr.code = static_cast<UINT>(QVS_LVN_CLICK);
        notice.itemNew.hItem = static_cast<QVSLISTITEM>(tile);
        Panel().PostMessage(WM_NOTIFY, ptp::kGridProducts, reinterpret_cast<LPARAM>(&notice));
        return true;
      })
      .Until([] { return OpenDialog() != nullptr; })
      .Then([] {
        pelk::testing::CaptureWindowImage(OpenDialog()->GetSafeHwnd()).SaveShot("add-product-dialog.png");
        OpenDialog()->SendMessage(WM_COMMAND, IDOK);
        return true;
      })
      .Until([&] { return Line(cola) != nullptr; })
      .Then([&] {
        COrderProduct* line = Line(cola);
        EXPECT_EQ(ItemText(line, ptp::kItemPrice), L"￥3.00 x 1份");  // the unit of the catalogue
        EXPECT_EQ(ItemText(line, ptp::kItemTotal), L"￥3.00");
        EXPECT_EQ(TileText(cola, ptp::kTileStock), L"剩49");
        PressItemButton(line, L"ADD");  // names compare without case
        return true;
      })
      .Until([&] { return Line(cola)->opCount == 2; })
      .Then([&] {
        EXPECT_EQ(ItemText(Line(cola), ptp::kItemPrice), L"￥3.00 x 2份");
        PressItemButton(Line(cola), L"minus");
        return true;
      })
      .Until([&] { return Line(cola)->opCount == 1; })
      .Then([&] {
        PressItemButton(Line(cola), L"minus");  // not below 1
        PressItemButton(Line(cola), L"modify");
        return true;
      })
      .Until([] { return OpenDialog() != nullptr; })
      .Then([] {
        CDlgAddOrderProduct* dlg = OpenDialog();
        for (int i = 0; i < 2; ++i)
          dlg->SendMessage(WM_COMMAND,
                           MAKEWPARAM(cashier::skin_ids::dlg_add_order_product::kBtnCountUp, BN_CLICKED));
        dlg->SendMessage(WM_COMMAND, IDOK);
        return true;
      })
      .Until([&] { return Line(cola)->opCount == 3; })
      .Then([&] {
        EXPECT_EQ(env_.SalableStock(cola), 47);
        EXPECT_EQ(env_.ReadLines(View().GetOrder().id).at(0).opCount, 3u);
        EXPECT_EQ(ItemText(Line(cola), ptp::kItemTotal), L"￥9.00");
        EXPECT_EQ(TileText(cola, ptp::kTileStock), L"剩47");
        // A finished order takes no button.
        View().GetOrder().oIsPaid = 1;
        PressItemButton(Line(cola), L"delete");
        return true;
      })
      .Until([] { return FloatMessage() == L"订单已经结束"; })
      .Then([&] {
        EXPECT_NE(Line(cola), nullptr);
        View().GetOrder().oIsPaid = 0;
        PressItemButton(Line(cola), L"delete");
        return true;
      })
      .Until([&] { return Line(cola) == nullptr; })
      .Then([&] {
        EXPECT_EQ(env_.SalableStock(cola), 50);
        EXPECT_EQ(qvsListBoxGetItemCount(Panel().GetOrderedList()), 0);
        EXPECT_EQ(TileText(cola, ptp::kTileStock), L"剩50");
        return true;
      });
  Run();
}

// A line's dialog shows the line as it is when it comes; a +1 tapped before
// it came, counted while it is up, stays when the cashier confirms a change
// that sets no count: the count shown is not written back over it.
TEST_F(TouchPanelTest, ALinesDialogWritesBackNoCountTheCashierDidNotSet) {
  const UINT cola = Goods().cola;
  namespace dlgids = cashier::skin_ids::dlg_add_order_product;
  script_.answerBoxes = false;
  LoggedIn()
      .Then([&] {
        View().PromptAddOrderProduct(cola, 1);
        EXPECT_NE(Line(cola), nullptr);
        if (Line(cola) == nullptr) return true;
        // As the list tells a double tap on the line and a +1 tapped on the way.
        PressItemButton(Line(cola), L"modify");
        PressItemButton(Line(cola), L"add");
        return true;
      })
      .Until([&] { return OpenDialog() != nullptr && Line(cola)->opCount == 2; })
      .Then([&] {
        CDlgAddOrderProduct* dlg = OpenDialog();
        CString count;
        dlg->GetDlgItemText(dlgids::kEditCount, count);
        EXPECT_EQ(std::wstring(count.GetString()), L"1");
        dlg->SetDlgItemText(dlgids::kEditRemark, L"少冰");
        dlg->SendMessage(WM_COMMAND, IDOK);
        return true;
      })
      .Until([&] { return OpenDialog() == nullptr && Line(cola)->opRemark == L"少冰"; })
      .Then([&] {
        EXPECT_EQ(Line(cola)->opCount, 2u);
        const std::vector<COrderProduct> stored = env_.ReadLines(View().GetOrder().id);
        EXPECT_EQ(stored.size(), 1u);
        if (!stored.empty()) {
          EXPECT_EQ(stored[0].opCount, 2u);
          EXPECT_EQ(stored[0].opTotalPrice, 600u);
        }
        EXPECT_EQ(env_.SalableStock(cola), 48);
        EXPECT_EQ(ItemText(Line(cola), ptp::kItemTotal), L"￥6.00");
        return true;
      });
  Run();
}

// A scanner's code (typed into the product field, Enter) lists its line among
// the ordered items like a tile's pick does; scanned again, the item counts up.
TEST_F(TouchPanelTest, AScannedCodeIsListedAmongTheOrderedItems) {
  const UINT cola = Goods().cola;
  auto scan = [this] {
    ::SetFocus(::GetDlgItem(View().GetSafeHwnd(), cashier::skin_ids::dlg_order_main::kEditProduct));
    for (wchar_t ch : std::wstring(L"6901234567890")) pelk::testing::Key(static_cast<WORD>(ch));
    pelk::testing::Key(VK_RETURN);
  };
  // What the list shows on the screen: the box of what is drawn over its white ground.
  auto ink = [this] {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
    const pelk::testing::ScreenImage image =
        pelk::testing::CaptureWindowImage(qvsGetWindow(Panel().GetOrderedList()));
    return pelk::testing::InkBounds(image, {0, 0, image.width, image.height}, 0xFFFFFF);
  };
  LoggedIn()
      .Then([&] {
        EXPECT_TRUE(ink().Empty());
        scan();
        return true;
      })
      .Until([&] { return Line(cola) != nullptr; })
      .Then([&] {
        EXPECT_EQ(qvsListBoxGetItemCount(Panel().GetOrderedList()), 1);
        EXPECT_EQ(qvsListBoxGetCurSel(Panel().GetOrderedList()), Line(cola)->viewItem);
        EXPECT_EQ(ItemText(Line(cola), ptp::kItemPrice), L"￥3.00 x 1份");
        const pelk::testing::PixelRect shown = ink();
        EXPECT_FALSE(shown.Empty());
        EXPECT_LT(shown.y, 10);  // the item stands at the top
        scan();
        return true;
      })
      .Until([&] { return Line(cola)->opCount == 2; })
      .Then([&] {
        EXPECT_EQ(qvsListBoxGetItemCount(Panel().GetOrderedList()), 1);
        EXPECT_EQ(ItemText(Line(cola), ptp::kItemTotal), L"￥6.00");
        return true;
      });
  Run();
}

TEST_F(TouchPanelTest, AClickOnACategoryOrSubCategoryShowsItsProducts) {
  Map(staples_, Goods().water);
  // The mouse as a person uses it: pressed and released over the item.
  auto click = [](void* bar, const wchar_t* item) {
    pelk::testing::Pump();  // a bar filled again is laid out
    RECT r{};
    EXPECT_EQ(qvsTBGetItemPos(bar, qvsTBFindItem(bar, item), &r), QVS_OK);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const HWND hwnd = qvsGetWindow(bar);
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
  };
  LoggedIn().Then([&] {
    EXPECT_EQ(Panel().GetCurrentCategory(), drinks_);
    click(Panel().GetCategoryBar(), Name(L"m", staples_).c_str());
    EXPECT_EQ(std::wstring(qvsTBGetSelectedItemName(Panel().GetCategoryBar())), Name(L"m", staples_));
    EXPECT_EQ(Panel().GetCurrentCategory(), staples_);
    EXPECT_EQ(TileText(Goods().water, ptp::kTilePrice), L"2.00");
    click(Panel().GetCategoryBar(), Name(L"m", drinks_).c_str());
    click(Panel().GetSubCategoryBar(), Name(L"s", juice_).c_str());
    EXPECT_EQ(Panel().GetCurrentCategory(), juice_);
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
