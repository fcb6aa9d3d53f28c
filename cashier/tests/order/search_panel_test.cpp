// The product search panel on its own: what a text finds through the worker,
// the list it shows, its bounds, typed quotes, and the worker's end with the
// window. Adding a found product to the order is in order_input_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/order/wnd_search_product.h"
#include "cashier/skin_ids/wnd_search_product_ids.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/product.h"
#include "skin/api/qvs_api.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::wnd_search_product;

class SearchPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env_.Ready());
    ASSERT_TRUE(panel_.Create());
    panel_.Show(POINT{20, 20}, FALSE);
  }

  // The names the panel shows, read from its list control.
  std::vector<std::wstring> ListedNames() {
    std::vector<std::wstring> names;
    void* list = nullptr;
    qvsGetWindowSkin(panel_.GetSafeHwnd(), static_cast<UINT>(ids::kListProducts), &list);
    for (int i = 0; list != nullptr && i < qvsListBoxGetItemCount(list); ++i)
      names.emplace_back(qvsListBoxGetItemId(list, qvsListBoxGetItem(list, i)));
    return names;
  }
  std::wstring Tip() { return ElementText(panel_.GetSafeHwnd(), ids::kTipText); }
  // Searches and waits until the tip tells the count expected (an empty
  // text first empties the tip, so an earlier answer cannot pass for this one).
  bool Search(LPCWSTR text, int expected) {
    panel_.PostSearch(L"");
    if (Tip() != L"") return false;
    panel_.PostSearch(text);
    const std::wstring tip = L"共发现" + std::to_wstring(expected) + L"件商品";
    return PumpUntil([&] { return Tip() == tip && panel_.GetResultCount() == expected; });
  }

  SaleEnv env_;
  CWndSearchProduct panel_;
};

TEST_F(SearchPanelTest, FindsByNameCodeOrBarCodeAndShowsTheCountAndTheFirstSelected) {
  const UINT quoted = env_.AddProduct(L"Joe's 咖啡", L"J01", L"6911111111111", 1500, 5);
  struct Case {
    LPCWSTR text;
    std::vector<std::wstring> names;
  } cases[] = {
      {L"可乐", {L"可乐"}},                                            // name
      {L"K01", {L"宫保鸡丁"}},                                         // code
      {L"123456789", {L"可乐"}},                                       // inside a bar code
      {L"69000000000", {L"宫保鸡丁", L"矿泉水", L"酸梅汤", L"啤酒"}},  // several
      {L"nothing-like-it", {}},
      // A quote is text, not SQL: it finds what holds it and breaks nothing.
      {L"Joe's", {L"Joe's 咖啡"}},
      {L"' OR '1'='1", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Search(c.text, static_cast<int>(c.names.size()))) << win::ToUtf8(c.text);
    EXPECT_EQ(ListedNames(), c.names) << win::ToUtf8(c.text);
    EXPECT_EQ(panel_.GetSelectedIndex(), c.names.empty() ? -1 : 0) << win::ToUtf8(c.text);
  }
  EXPECT_EQ(panel_.GetResultProductId(0), 0u);
  ASSERT_TRUE(Search(L"Joe", 1));
  EXPECT_EQ(panel_.GetResultProductId(0), quoted);
  // The table is still whole after the quoted searches.
  CProduct all;
  LONG count = 0;
  EXPECT_EQ(env_.Data().GetProductCount(all, L"1=1", count), 0u);
  EXPECT_EQ(count, 6);
}

TEST_F(SearchPanelTest, TypedQuotesAndWildcardsMatchOnlyThemselves) {
  // Each text beside a decoy that a wildcard or a broken quote would match too.
  for (const auto& [name, code] : std::vector<std::pair<LPCWSTR, LPCWSTR>>{{L"x' OR '1'='1", L"Q1"},
                                                                           {L"打五折50%", L"Q2"},
                                                                           {L"满50减", L"Q3"},
                                                                           {L"a_b", L"Q4"},
                                                                           {L"axb", L"Q5"},
                                                                           {L"a!b", L"Q6"},
                                                                           {L"a\\b", L"Q7"},
                                                                           {L"普通", L"Q8"}})
    env_.AddProduct(name, code, L"", 100, 5);
  // A long name counts as much as the name.
  ASSERT_EQ(env_.Data().ExecSQL(L"UPDATE pelkProduct SET pLongName='特制长名饮品' WHERE pCode='Q8'"), 0u);
  struct Case {
    LPCWSTR text;
    std::vector<std::wstring> names;
  } cases[] = {
      {L"x' OR '1'='1", {L"x' OR '1'='1"}},
      {L"50%", {L"打五折50%"}},
      {L"a_b", {L"a_b"}},
      {L"a!b", {L"a!b"}},
      {L"a\\b", {L"a\\b"}},
      {L"%", {L"打五折50%"}},
      {L"长名", {L"普通"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Search(c.text, static_cast<int>(c.names.size()))) << win::ToUtf8(c.text);
    EXPECT_EQ(ListedNames(), c.names) << win::ToUtf8(c.text);
  }
  EXPECT_FALSE(env_.Till().Logged(L"search product fail"));
}

TEST_F(SearchPanelTest, QuickSearchesEndWithTheLastTextsList) {
  for (LPCWSTR text : {L"6", L"69", L"690123"}) panel_.PostSearch(text);
  ASSERT_TRUE(PumpUntil([&] { return ListedNames() == std::vector<std::wstring>{L"可乐"}; }));
  // Every request was served, in order; nothing later replaces the list.
  ASSERT_TRUE(PumpUntil([&] {
    int served = 0;
    for (const LogLine& line : env_.Till().Log()) served += line.text == L"Receive message=1129";
    return served == 3;
  }));
  EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"可乐"});
  EXPECT_EQ(Tip(), L"共发现1件商品");
  // An empty text empties the list and the tip at once, without the worker.
  panel_.PostSearch(L"");
  EXPECT_EQ(panel_.GetResultCount(), 0);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(Tip(), L"");
}

TEST_F(SearchPanelTest, KeepsAtMostAHundredResultsWithNamesCutToSixtyFourCharacters) {
  for (int i = 0; i < 105; ++i) {
    CString name;
    name.Format(L"批量%03d", i);
    CString code;
    code.Format(L"B%03d", i);
    env_.AddProduct(name, code, L"", 100, 10);
  }
  ASSERT_TRUE(Search(L"批量", 100));
  EXPECT_EQ(ListedNames().size(), 100u);

  const std::wstring longName(70, L'长');
  env_.AddProduct(longName.c_str(), L"L01", L"", 100, 10);
  ASSERT_TRUE(Search(L"长长长", 1));
  EXPECT_EQ(std::wstring(panel_.GetResultName(0).GetString()), longName.substr(0, 64));
}

TEST_F(SearchPanelTest, UpAndDownMoveTheSelectionAndOtherKeysPass) {
  ASSERT_TRUE(Search(L"69000000000", 4));
  EXPECT_TRUE(panel_.HandleKey(VK_DOWN));
  EXPECT_EQ(panel_.GetSelectedIndex(), 1);
  EXPECT_TRUE(panel_.HandleKey(VK_DOWN));
  EXPECT_TRUE(panel_.HandleKey(VK_UP));
  EXPECT_EQ(panel_.GetSelectedIndex(), 1);
  EXPECT_FALSE(panel_.HandleKey(VK_LEFT));
  EXPECT_FALSE(panel_.HandleKey('A'));
}

TEST_F(SearchPanelTest, ClosingTheWindowEndsTheWorkerFirst) {
  EXPECT_TRUE(panel_.IsSearchThreadRunning());
  // Requests still queued when the window closes are dropped with their texts.
  for (int i = 0; i < 20; ++i) panel_.PostSearch(L"6");
  panel_.DestroyWindow();
  EXPECT_FALSE(panel_.IsSearchThreadRunning());
  EXPECT_TRUE(env_.Till().Logged(L"receive exit thread message,quit now"));
}

}  // namespace
}  // namespace cashier::tilltest
