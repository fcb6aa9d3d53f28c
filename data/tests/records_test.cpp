// Record helpers of the business, station and cashier records.
#include <gtest/gtest.h>

#include "data/records/cashier.h"
#include "data/records/station.h"

namespace {

TEST(StationRecordTest, InitAndAddress) {
  CStation station;
  station.InitStation(4);
  EXPECT_EQ(4u, station.sBusinessId);
  EXPECT_EQ(32, station.sGuid.GetLength());
  EXPECT_EQ(STATION_COLUMN_ALL & ~STATION_COLUMN_ID, station.m_ullMask);
  EXPECT_EQ(0u, station.m_ullWhere);

  station.sProvince = L"Zhejiang";
  station.sCity = L"Hangzhou";
  station.sArea = L"Xihu";
  station.sStreet = L"1 Lake Rd";
  EXPECT_EQ(CString(L"ZhejiangHangzhouXihu1 Lake Rd"), CString(station.GetAddress()));
  station.sCity = L"Ningbo";
  EXPECT_EQ(CString(L"ZhejiangHangzhouXihu1 Lake Rd"), CString(station.GetAddress()));
}

TEST(CashierRecordTest, InitGivesNewGuidsAndEveryColumn) {
  CCashier a, b;
  a.InitCashier(1, 2);
  b.InitCashier(1, 2);
  EXPECT_NE(a.cGuid, b.cGuid);
  EXPECT_EQ(2u, a.cStationId);
  EXPECT_EQ(CASHIER_COLUMN_ALL & ~CASHIER_COLUMN_ID, a.m_ullMask);
  EXPECT_EQ(1, a.cAutoPrintRechargeBill);
  EXPECT_EQ(0, a.cLoginMsvr);
}

}  // namespace
