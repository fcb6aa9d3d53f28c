// The category list: parents by name, categories without a cloud id marked
// deleted after each page, the products of each category, a failing look-up,
// and the link from a product to its meal category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/settings.h"
#include "platform/win/codepage.h"
#include "sync/catalogue/category_tasks.h"
#include "sync/tests/catalogue_fixture.h"

namespace pelk::synctest {
namespace {

// Each call builds a new task for the fixture's business and user, so a test that runs the list
// twice shares nothing between the runs but the database and the fake cloud. The tests take 0 as
// success.
DWORD RunCategories(CatalogueEnv& env) {
  CListCategoryTask task(env.bid, env.uid);
  return env.Run(task);
}

// The default 900 is the value the tests expect to find in the category mark after a list that
// went through.
std::string Categories(const std::vector<std::string>& items, int fromDate = 900) {
  return ListPage("categories", items, fromDate);
}

// X and D exist before the run, each with a cloud id, so the entry with id 5 meets a D that
// already has a parent. The order of the entries matters: C names Q before Q's own entry comes.
TEST(CategoryTest, ParentsByName) {
  CatalogueEnv env;
  const UINT keptParent = env.AddCategory(L"X", 9);
  env.AddCategory(L"D", 5, keptParent);
  env.ServeCategories({Categories({
      R"({"id":1,"name":"A","parent":"A"})",   // its own name: no parent
      R"({"id":2,"name":"B","parent":"P"})",   // P made by name, never listed itself
      R"({"id":3,"name":"C","parent":"Q"})",   // Q made by name ...
      R"({"id":4,"name":"Q","color":"red"})",  // ... then found by name and given its cloud id
      R"({"id":5,"name":"D","parent":"B"})",   // already has a parent: keeps it
  })});
  ASSERT_EQ(RunCategories(env), 0u);

  EXPECT_EQ(env.Category(L"A").pcParentId, 0u);
  const CProductCategory p = env.Category(L"P");
  // P was made only because B named it. No entry gave it a cloud id, so it keeps rid 0 and is
  // marked deleted at the end of the page, yet B still points to it.
  EXPECT_EQ(p.rid, 0u);
  EXPECT_EQ(p.pcDelete, 1);
  EXPECT_EQ(env.Category(L"B").pcParentId, p.id);
  const CProductCategory q = env.Category(L"Q");
  EXPECT_EQ(q.rid, 4u);
  EXPECT_EQ(q.pcDelete, 0);
  EXPECT_EQ(q.pcColor, CString(L"red"));
  EXPECT_EQ(env.Category(L"C").pcParentId, q.id);
  EXPECT_EQ(env.Category(L"D").pcParentId, keptParent);
  // X and D from the set-up, A, B and C from the page, P and Q made as parents: seven rows. An
  // eighth would mean that Q's own entry had added a second Q.
  EXPECT_EQ(env.Categories().size(), 7u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_CATEGORY_LAST_UPDATED), 900);
  EXPECT_TRUE(env.Logged(L"商品分类更新完成。"));
}

// The marking must not depend on the page having entries: the empty list still has to reach the
// row with cloud id 0 and spare the one with 8.
TEST(CategoryTest, PageWithoutCategoriesStillMarksThoseWithoutCloudIdDeleted) {
  CatalogueEnv env;
  env.AddCategory(L"local", 0);
  env.AddCategory(L"cloud", 8);
  env.ServeCategories({Categories({})});
  ASSERT_EQ(RunCategories(env), 0u);
  EXPECT_EQ(env.Category(L"local").pcDelete, 1);
  EXPECT_EQ(env.Category(L"cloud").pcDelete, 0);
}

TEST(CategoryTest, ProductsOfACategoryInOrderSkippingUnknownOnes) {
  CatalogueEnv env;
  const UINT p1 = env.AddProduct(L"G1", L"one", 1, 0);
  const UINT p2 = env.AddProduct(L"G2", L"two", 1, 0);
  const UINT p3 = env.AddProduct(L"G3", L"three", 1, 0);
  // One list for each of the two runs. The second drops G3, adds G2 in front and moves G1 behind a
  // product that does not exist.
  env.ServeCategories({Categories({R"({"id":1,"name":"A","products":["G1","G3"]})"}),
                       Categories({R"({"id":1,"name":"A","products":["G2","NOPE","G1"]})"})});
  ASSERT_EQ(RunCategories(env), 0u);
  ASSERT_EQ(RunCategories(env), 0u);
  const UINT cid = env.Category(L"A").id;
  std::string maps;  // product:index:deleted
  for (const CProductCategoryMap& m : env.Maps(cid))
    maps += std::to_string(m.pcmProductId == p1   ? 1
                           : m.pcmProductId == p2 ? 2
                           : m.pcmProductId == p3 ? 3
                                                  : 0) +
            ":" + std::to_string(m.pcmIndex) + ":" + std::to_string(m.pcmDelete) + " ";
  // G1 moves from index 0 to 2, because the unknown NOPE still uses up index 1. G3 is no longer
  // listed: its row stays with its old index 1 and is marked deleted. G2 gets a new row at index
  // 0.
  EXPECT_EQ(maps, "1:2:0 3:1:1 2:0:0 ");
  EXPECT_TRUE(env.Logged(L"分类商品不存在:NOPE"));
  EXPECT_EQ(env.Mark(SETTING_SYNC_CATEGORY_LAST_UPDATED), 900);
}

TEST(CategoryTest, FailedLookUpFailsTheCategoryAndStopsTheList) {
  CatalogueEnv env;
  env.SetMark(SETTING_SYNC_CATEGORY_LAST_UPDATED, 7);
  // Every statement on the categories fails, the look-up by cloud id first.
  ASSERT_EQ(env.Data().ExecSQL(L"ALTER TABLE pelkProductCategory RENAME TO pelkProductCategoryAway"), 0u);
  // Only the second page carries 900. The run must stop after the first request, so that page is
  // never asked for and the mark keeps its 7.
  env.ServeCategories({ListPage("categories", {R"({"id":1,"name":"A"})"}, 0, 1, 2, 1),
                       ListPage("categories", {R"({"id":2,"name":"B"})"}, 900, 2, 2, 1)});
  EXPECT_NE(RunCategories(env), 0u);
  EXPECT_TRUE(env.Logged(L"get category count fail:ret="));
  EXPECT_FALSE(env.Logged(L"set category fail"));
  EXPECT_EQ(env.RequestsTo("/cat/list").size(), 1u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_CATEGORY_LAST_UPDATED), 7);
}

// G1's meal name is that of the listed category, G2's matches none. The miss is logged with code 5
// and leaves pMealId at 0, while the run still answers 0.
TEST(CategoryTest, MealNamesLinkProductsAndAMissingMealCategoryFailsNothing) {
  CatalogueEnv env;
  env.AddProduct(L"G1", L"one", 1, 0);
  env.AddProduct(L"G2", L"two", 1, 0);
  ASSERT_EQ(env.Data().ExecSQL(L"UPDATE pelkProduct SET pMealName='午餐' WHERE pGuid='G1'"), 0u);
  ASSERT_EQ(env.Data().ExecSQL(L"UPDATE pelkProduct SET pMealName='夜宵' WHERE pGuid='G2'"), 0u);
  env.ServeCategories({Categories({R"({"id":1,"name":"午餐"})"})});
  ASSERT_EQ(RunCategories(env), 0u);
  EXPECT_EQ(env.Product(L"G1").pMealId, env.Category(L"午餐").id);
  EXPECT_EQ(env.Product(L"G2").pMealId, 0u);
  EXPECT_TRUE(env.Logged(L"meal category not find:ret=5"));
}

}  // namespace
}  // namespace pelk::synctest
