// Paged lists sorted by a name read in the order the window layer's lists
// collate (Chinese by pinyin, after letters and digits), on both back ends,
// page after page, with the lists' values bound.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/order_query_condition.h"
#include "data/tests/trading_test_env.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"
#include "platform/ui/collation.h"

namespace {

using pelk::datatest::TradingTest;

// Inserted in code-point order, which is the reverse of pinyin for the dishes.
const LPCTSTR kNames[] = {L"鱼香肉丝", L"鲜榨橙汁", L"麻婆豆腐", L"Cola", L"7up"};

std::vector<std::wstring> CollatedNames(bool ascending) {
  std::vector<std::wstring> names(std::begin(kNames), std::end(kNames));
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; });
  if (!ascending) std::reverse(names.begin(), names.end());
  return names;
}

class NameOrderTest : public TradingTest {
 protected:
  // Every page of `pageSize` rows in turn, the names read from each.
  using Page = std::function<std::vector<std::wstring>(int limit, int offset)>;
  static std::vector<std::wstring> AllPages(const Page& page, int pageSize) {
    std::vector<std::wstring> names;
    for (int offset = 0; offset < 20; offset += pageSize) {
      const std::vector<std::wstring> rows = page(pageSize, offset);
      EXPECT_LE(rows.size(), static_cast<size_t>(pageSize));
      if (rows.empty()) break;
      names.insert(names.end(), rows.begin(), rows.end());
    }
    return names;
  }
};

TEST_P(NameOrderTest, ProductListPagesByPinyin) {
  for (LPCTSTR name : kNames) AddProduct(name, 100);
  AddProduct(L"已删除", 100);
  ASSERT_EQ(0u, Data().ExecSQL(L"UPDATE pelkProduct SET pDelete=1 WHERE pName='已删除'"));

  for (const ULONGLONG column : {ProductCol::pName, ProductCol::pLongName}) {
    if (column == ProductCol::pLongName) {
      ASSERT_EQ(0u, Data().ExecSQL(L"UPDATE pelkProduct SET pLongName=pName, pName='x'"));
    }
    for (const int ascending : {1, 0}) {
      const Page page = [&](int limit, int offset) {
        // The product list's filter (pDelete bound from the where mask) and
        // its search condition, the typed text bound too.
        CProduct product;
        product.m_ullMask = ProductCol::pName | ProductCol::pLongName;
        product.m_ullWhere = ProductCol::pDelete;
        CDBStatement search(L"pName LIKE ? OR pLongName LIKE ?");
        search.AddText(L"%");
        search.AddText(L"%");
        std::vector<std::wstring> names;
        CDBSmartQuery* cursor = Data().StartGetProduct(product, limit, offset, search, column, ascending);
        while (cursor && Data().GetNextProduct(cursor, product))
          names.push_back((column == ProductCol::pName ? product.pName : product.pLongName).GetString());
        if (cursor) Data().EndQuery(cursor);
        return names;
      };
      EXPECT_EQ(CollatedNames(ascending != 0), AllPages(page, 2)) << column << " ascending=" << ascending;
    }
  }
}

TEST_P(NameOrderTest, OrderListSortedByTableName) {
  int n = 0;
  for (LPCTSTR name : kNames) {
    COrder order;
    order.oBusinessId = 1;
    order.oNumber.Format(L"24010100%02d", ++n);
    order.oGuid = L"g" + order.oNumber;
    order.oRoomName = name;
    order.oStatus = L"WAIT_PAY";
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    ASSERT_EQ(0u, Data().AddOrder(order));
  }
  for (const int withPackage : {0, 1}) {
    const Page page = [&](int limit, int offset) {
      COrder filter;
      filter.m_ullMask = OrderCol::id | OrderCol::oRoomName;
      const COrderQueryCondition1 condition;
      std::vector<std::wstring> names;
      CDBSmartQuery* cursor = Data().StartGetOrder(filter, limit, offset, &condition, CDBStatement(),
                                                   withPackage, OrderCol::oRoomName, 1);
      CString package;
      while (cursor && Data().GetNextOrder(cursor, filter, withPackage, package))
        names.push_back(filter.oRoomName.GetString());
      if (cursor) Data().EndQuery(cursor);
      return names;
    };
    EXPECT_EQ(CollatedNames(true), AllPages(page, 3)) << "withPackage=" << withPackage;
  }
}

PELK_BACKEND_TESTS(NameOrderTest);

}  // namespace
