// The trading records' tests: a data manager on either back end, with a
// few catalogue helpers.
#pragma once

#include <gtest/gtest.h>

#include "data/records/all_records.h"
#include "data/tests/backend_test.h"

namespace pelk::datatest {

// The helpers report a failed write with EXPECT, so the test continues after one and may then work
// with an id that was never assigned.
class TradingTest : public BackendTest {
 protected:
  // A product of business 1 with every column written.
  UINT AddProduct(LPCTSTR name, UINT price, int stock = 0, int enableWeight = 0) {
    CProduct product;
    product.pBusinessId = 1;
    product.CreateGuid();
    product.pName = name;
    product.pPrice = price;
    product.pUnit = L"pc";
    // Both stock figures start equal, so a later difference between them comes from the code under
    // test.
    product.pStock = product.pSalableStock = stock;
    product.pEnableWeight = enableWeight;
    // The id is left out of the written columns; the new one is read from the record after the
    // add.
    product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
    EXPECT_EQ(0u, Data().AddProduct(product));
    return product.id;
  }

  CProduct GetProduct(UINT id) {
    CProduct product;
    product.id = id;
    product.m_ullMask = ProductCol::kAll;
    product.m_ullWhere = ProductCol::id;
    EXPECT_EQ(0u, Data().GetProduct(product));
    return product;
  }

  UINT AddCategory(LPCTSTR name, UINT rid = 0, int deleted = 0) {
    CProductCategory category;
    category.pcBusinessId = 1;
    category.rid = rid;
    category.pcName = name;
    category.pcDelete = deleted;
    // 0xFFFF & ~1 is 0xFFFE: columns 1 to 15, without the id in bit 0.
    category.m_ullMask = 0xFFFF & ~1ULL;
    EXPECT_EQ(0u, Data().AddProductCategory(category));
    return category.id;
  }

  void Link(UINT categoryId, UINT productId, int deleted = 0) {
    CProductCategoryMap map;
    map.pcmBusinessId = 1;
    map.pcmCategoryId = categoryId;
    map.pcmProductId = productId;
    map.pcmDelete = deleted;
    // 0x3FF & ~1 is 0x3FE, so columns 1 to 9 are written and the id is not.
    map.m_ullMask = 0x3FF & ~1ULL;
    EXPECT_EQ(0u, Data().AddProductCategoryMap(map));
  }
};

}  // namespace pelk::datatest
