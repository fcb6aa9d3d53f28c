// The built-in tables of settings kept in pelkSetting: PELK_SETTING (rows
// for the till or a business) and CASHIER_SETTING (rows kept per cashier).
#pragma once

#include "platform/win/types.h"

struct SETTING_ITEM {
  LPCTSTR section;
  LPCTSTR key;
  int isText;       // declarative: the accessors do not consult it
  int scope;        // 1: callers store the row per business
  LONG defNumber;   // default for the number accessors
  LPCTSTR defText;  // default for the text and float accessors
  LONG minValue;    // declared range; not enforced by the accessors
  LONG maxValue;
};

enum PELK_SETTING : int {
  SETTING_DATABASE_VERSION = 0,
  SETTING_BUSINESS_USERNAME = 1,
  SETTING_BUSINESS_PASSWORD = 2,
  SETTING_SERVER_ADMIN = 36,
  SETTING_SERVER_PWD = 37,
  SETTING_SYNC_BASEURL = 41,
  SETTING_SYNC_PRODUCT_LAST_UPDATED = 55,
  SETTING_SYNC_CATEGORY_LAST_UPDATED = 56,
  SETTING_ADMIN_LOGIN_USER = 61,
  SETTING_ADMIN_LOGIN_PWD = 62,
  SETTING_ADMIN_REMEMBER_USER = 63,
  SETTING_ADMIN_REMEMBER_PWD = 64,
  SETTING_COUNT = 83
};

enum CASHIER_SETTING : int {
  CASHIER_SETTING_LOGIN_USER = 0,
  CASHIER_SETTING_LOGIN_PWD = 1,
  CASHIER_SETTING_REMEMBER_USER = 2,
  CASHIER_SETTING_REMEMBER_PWD = 3,
  CASHIER_SETTING_COUNT = 30
};

// SETTING_COUNT and CASHIER_SETTING_COUNT rows.
extern const SETTING_ITEM g_pelkSettings[SETTING_COUNT];
extern const SETTING_ITEM g_cashierSettings[CASHIER_SETTING_COUNT];
