// The column table of CProduct: each column's bit number, the record member it
// holds and its value type, in table order. ProductCol names each column's bit;
// product_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

// The numbers rise by one from 0, so a column inserted in the middle shifts the number of every
// later one, while one appended at the end takes 36 and disturbs none. Two columns with the same
// number would share a bit and be selected together. The second argument must be the exact name of
// a CProduct member. A note inside the list has to be a block comment: the backslashes join all
// lines into one, and a line comment would swallow every column after it.
#define PELK_PRODUCT_COLUMNS(COLUMN)                                          \
  COLUMN(0, id, FIELD_TYPE_ID)                                                \
  COLUMN(1, pBusinessId, FIELD_TYPE_ID)                                       \
  COLUMN(2, pMealId, FIELD_TYPE_ID)                                           \
  COLUMN(3, pMealName, FIELD_TYPE_STRING)                                     \
  COLUMN(4, pGuid, FIELD_TYPE_STRING)                                         \
  COLUMN(5, pName, FIELD_TYPE_STRING)                                         \
  COLUMN(6, pLongName, FIELD_TYPE_STRING)                                     \
  COLUMN(7, pPinyin, FIELD_TYPE_STRING)                                       \
  COLUMN(8, pShortPinyin, FIELD_TYPE_STRING)                                  \
  COLUMN(9, pCode, FIELD_TYPE_STRING)                                         \
  COLUMN(10, pBarcode, FIELD_TYPE_STRING)                                     \
  COLUMN(11, pPublish, FIELD_TYPE_BOOL)                                       \
  COLUMN(12, pOnSale, FIELD_TYPE_BOOL)                                        \
  COLUMN(13, pStatus, FIELD_TYPE_STRING)                                      \
  COLUMN(14, pEnableWeight, FIELD_TYPE_BOOL)                                  \
  COLUMN(15, pOriginPrice, FIELD_TYPE_UINT)                                   \
  COLUMN(16, pPrice, FIELD_TYPE_UINT)                                         \
  COLUMN(17, pUnit, FIELD_TYPE_STRING)                                        \
  /* Signed: a stock may fall below zero, and shortage checks must see it. */ \
  COLUMN(18, pStock, FIELD_TYPE_INT)                                          \
  COLUMN(19, pSalableStock, FIELD_TYPE_INT)                                   \
  COLUMN(20, pTotalSales, FIELD_TYPE_UINT)                                    \
  COLUMN(21, pStockUnit, FIELD_TYPE_STRING)                                   \
  COLUMN(22, pImage, FIELD_TYPE_STRING)                                       \
  COLUMN(23, pImageUrl, FIELD_TYPE_STRING)                                    \
  COLUMN(24, pObtainPoint, FIELD_TYPE_UINT)                                   \
  COLUMN(25, pWeixinSceneId, FIELD_TYPE_UINT)                                 \
  COLUMN(26, pWeixinSceneCode, FIELD_TYPE_UINT)                               \
  COLUMN(27, pWeixinSceneImageUrl, FIELD_TYPE_STRING)                         \
  COLUMN(28, pDelete, FIELD_TYPE_BOOL)                                        \
  COLUMN(29, pCheckDelete, FIELD_TYPE_BOOL)                                   \
  COLUMN(30, pModify, FIELD_TYPE_BOOL)                                        \
  COLUMN(31, pSyncAt, FIELD_TYPE_DATETIME)                                    \
  COLUMN(32, rid, FIELD_TYPE_ID)                                              \
  COLUMN(33, pStockMode, FIELD_TYPE_INT)                                      \
  COLUMN(34, created_at, FIELD_TYPE_DATETIME)                                 \
  COLUMN(35, updated_at, FIELD_TYPE_DATETIME)

// The bits run up to 35, so a mask of product columns needs a 64-bit integer: rid at bit 32 is
// already 4294967296, and a 32-bit variable would lose it together with pStockMode, created_at and
// updated_at.
PELK_COLUMN_BITS(ProductCol, PELK_PRODUCT_COLUMNS)
