// A row of pelkProduct.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

enum : ULONGLONG {
  PRODUCT_COLUMN_ID = 0x1,
  PRODUCT_COLUMN_BUSINESS_ID = 0x2,
  PRODUCT_COLUMN_MEAL_ID = 0x4,
  PRODUCT_COLUMN_GUID = 0x10,
  PRODUCT_COLUMN_NAME = 0x20,
  PRODUCT_COLUMN_PRICE = 0x10000,
  PRODUCT_COLUMN_STOCK = 0x40000,
  PRODUCT_COLUMN_SALABLE_STOCK = 0x80000,
  PRODUCT_COLUMN_TOTAL_SALES = 0x100000,
  PRODUCT_COLUMN_CREATED_AT = 0x400000000,
  PRODUCT_COLUMN_ALL = 0xFFFFFFFFF,
};

class CProduct : public CRecordFilter {
 public:
  CProduct();
  static const tagFILED_DEFINE* GetFieldDefine();

  // A new GUID text in pGuid; the caller marks the column to write it.
  void CreateGuid();

  UINT id = 0;
  UINT pBusinessId = 0;
  UINT pMealId = 0;
  CString pMealName;
  CString pGuid;
  CString pName;
  CString pLongName;
  CString pPinyin;
  CString pShortPinyin;
  CString pCode;
  CString pBarcode;
  int pPublish = 0;
  int pOnSale = 0;
  CString pStatus;
  int pEnableWeight = 0;
  UINT pOriginPrice = 0;
  UINT pPrice = 0;
  CString pUnit;
  int pStock = 0;
  int pSalableStock = 0;
  UINT pTotalSales = 0;
  CString pStockUnit;
  CString pImage;
  CString pImageUrl;
  UINT pObtainPoint = 0;
  UINT pWeixinSceneId = 0;
  UINT pWeixinSceneCode = 0;
  CString pWeixinSceneImageUrl;
  int pDelete = 0;
  int pCheckDelete = 0;
  int pModify = 0;
  LONGLONG pSyncAt = 0;
  UINT rid = 0;
  int pStockMode = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
