// A row of pelkProduct.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// COrderProduct::CopyProduct reads the id, GUID, meal id, name, price, unit and weighing flag from
// here, so changing the type or meaning of one of these also affects order lines.
class CProduct : public CRecordFilter {
 public:
  CProduct();
  static const tagFILED_DEFINE* GetFieldDefine();

  // A new GUID text in pGuid; the caller marks the column to write it.
  void CreateGuid();

  UINT id = 0;
  UINT pBusinessId = 0;
  // Unsigned here but an int in the order line, hence the cast in CopyProduct.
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
  // Copied to the order line, where 0 makes FormatWeight give an empty text.
  int pEnableWeight = 0;
  UINT pOriginPrice = 0;
  // Becomes the line's product price, price and total alike.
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
