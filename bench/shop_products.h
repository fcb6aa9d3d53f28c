// The products of the benchmarks' shops: the i-th product of a business,
// with a name, long name, code and bar code of its own and stock to sell.
#pragma once

#include "data/records/product.h"

inline CProduct BenchShopProduct(UINT bid, int i) {
  CProduct p;
  p.pBusinessId = bid;
  p.CreateGuid();
  p.pName.Format(L"商品%06d", i);
  p.pLongName.Format(L"长名商品%06d", i);
  p.pCode.Format(L"B%06d", i);
  p.pBarcode.Format(L"69%011d", i);
  p.pPublish = p.pOnSale = 1;
  p.pOriginPrice = p.pPrice = 100 + i % 5000;
  p.pUnit = p.pStockUnit = L"份";
  p.pStock = p.pSalableStock = 1000000;
  p.m_ullMask = ProductCol::kAll & ~ProductCol::id;
  return p;
}
