// Provisional shop rows for the table routes until the shared fixture lands.
#include "api/tests/table_env.h"

#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {

// Adds the database's own error text to the failure. It calls Data(), so it works only inside
// members of TableEnv.
#define SEED_TRY(expr)                           \
  do {                                           \
    if (const DWORD ret_ = (expr)) {             \
      CString info_;                             \
      Data().GetLastErrorInfo(info_);            \
      ADD_FAILURE() << #expr << " " << ret_ << " " << win::ToUtf8(info_.GetString()); \
      return ret_;                               \
    }                                            \
  } while (0)

// Rows go in from the top down, because later ones carry the ids of earlier ones. Each insert
// leaves out the id column, and the id is then read from the record.
DWORD TableEnv::SeedShop() {
  CDataManager& data = Data();
  CBusiness business;
  business.bUsername = L"shop";
  business.bName = L"小馆";
  business.rbid = 7001;
  business.m_ullMask = BUSINESS_COLUMN_ALL & ~BUSINESS_COLUMN_ID;
  SEED_TRY(data.AddBusiness(business));
  businessId = business.id;
  // A second business gives the tests a table that the tablet's shop does not own.
  CBusiness other;
  other.bUsername = L"other";
  other.m_ullMask = BUSINESS_COLUMN_ALL & ~BUSINESS_COLUMN_ID;
  SEED_TRY(data.AddBusiness(other));

  CStation station;
  station.InitStation(businessId);
  station.sName = L"front";
  station.sDisplay = L"前台";
  station.sRid = 301;
  station.m_ullMask = STATION_COLUMN_ALL & ~STATION_COLUMN_ID;
  SEED_TRY(data.AddStation(station));
  stationId_ = station.id;
  CCashier cashier;
  cashier.InitCashier(businessId, stationId_);
  cashier.cName = L"till-1";
  cashier.cNumber = L"T01";
  cashier.m_ullMask = CASHIER_COLUMN_ALL & ~CASHIER_COLUMN_ID;
  SEED_TRY(data.AddCashier(cashier));
  cashierId_ = cashier.id;

  for (LPCWSTR name : {L"waiter", L"cook"}) {
    CUser user;
    user.uBusinessId = businessId;
    user.CreateGuid();
    user.uUsername = name;
    user.uEmployeeNumber = name;
    user.uFirstName = name;
    user.SetPassword(win::FromUtf8(kTabletPassword).c_str());
    user.m_ullMask = USER_COLUMN_ALL & ~USER_COLUMN_ID;
    SEED_TRY(data.AddUser(user));
    // Only the first user, waiter, becomes the tablet's login; cook is a further employee with the
    // same password. This counts on salerId_ still being 0, as in a new TableEnv.
    if (!salerId_) {
      salerId_ = user.id;
      salerName_ = user.uUsername;
      salerGuid = win::ToUtf8(user.uGuid.GetString());
    }
  }

  int n = 0;
  for (LPCWSTR display : {L"A1", L"A2", L"A10", L"X1"}) {
    CRoom room;
    // X1 goes to the other business and the rest to the shop. As the fourth table it is named
    // room-4 and gets rRid 9004.
    room.rBusinessId = display[0] == L'X' ? other.id : businessId;
    room.rName.Format(L"room-%d", ++n);
    room.rDisplay = display;
    room.rPeopleLimit = 6;
    room.SetStatus(0);
    room.rRid = 9000 + n;
    room.rStationId = stationId_;
    room.m_ullMask = ROOM_COLUMN_ALL & ~ROOM_COLUMN_ID;
    SEED_TRY(data.AddRoom(room));
  }
  // Returns the code without reporting it, so the SEED_TRY around the call reports a failure just
  // once. A mealId of 0 is passed for products that are not set meals.
  auto addProduct = [&](LPCWSTR name, int salable, UINT mealId, UINT& id) {
    CProduct product;
    product.pBusinessId = businessId;
    product.CreateGuid();
    product.pName = name;
    product.pPrice = 500;
    product.pUnit = product.pStockUnit = L"份";
    product.pStock = 100;
    product.pSalableStock = salable;
    product.pMealId = mealId;
    product.m_ullMask = PRODUCT_COLUMN_ALL & ~PRODUCT_COLUMN_ID;
    const DWORD ret = data.AddProduct(product);
    id = product.id;
    return ret;
  };
  // Only 2 can be sold although pStock is 100, so a test can run out of salable stock quickly.
  SEED_TRY(addProduct(L"招牌牛肉", 2, 0, stockProduct));
  SEED_TRY(addProduct(L"奶茶", 50, 0, optionProduct));
  CProductAttribute attribute;
  attribute.paBusinessId = businessId;
  attribute.paProductId = optionProduct;
  attribute.paName = L"甜度";
  attribute.paDisplay = L"甜度";
  attribute.m_ullMask = PRODUCT_ATTRIBUTE_COLUMN_ALL & ~1ULL;
  SEED_TRY(data.AddProductAttribute(attribute));
  for (LPCWSTR name : {L"少糖", L"全糖"}) {
    CProductOption option;
    option.poBusinessId = businessId;
    option.poProductId = optionProduct;
    option.poAttributeId = attribute.id;
    option.poName = name;
    option.m_ullMask = PRODUCT_OPTION_COLUMN_ALL & ~1ULL;
    SEED_TRY(data.AddProductOption(option));
  }
  optionAttribute = "甜度";
  optionName = "少糖";
  // The set meal's parts are the products of its category.
  CProductCategory parts;
  parts.pcBusinessId = businessId;
  parts.pcName = L"套餐内容";
  // Bits 1 to 15, the same value as AllBut(16) in table_env.cpp, whose helper is local to that
  // file.
  parts.m_ullMask = ((1ULL << 16) - 1) & ~1ULL;
  SEED_TRY(data.AddProductCategory(parts));
  for (int i = 0; i < 2; ++i) {
    UINT part = 0;
    // The first part can be sold 10 times and the second only once, so the second limits the meal
    // to one even though the meal's own salable stock is 10.
    SEED_TRY(addProduct(i ? L"配汤" : L"主菜", i ? 1 : 10, 0, part));
    CProductCategoryMap map;
    map.pcmBusinessId = businessId;
    map.pcmCategoryId = parts.id;
    map.pcmProductId = part;
    map.m_ullMask = ((1ULL << 10) - 1) & ~1ULL;
    SEED_TRY(data.AddProductCategoryMap(map));
  }
  // Comes last because the meal points to its parts through the category's id.
  SEED_TRY(addProduct(L"双人套餐", 10, parts.id, mealProduct));
  return RESULT_OK;
}

}  // namespace pelk::apitest
