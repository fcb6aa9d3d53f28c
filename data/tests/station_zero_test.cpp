// Rows whose station, template, business or user is not known locally keep
// id 0 in columns the schema declares NOT NULL: they are stored, and a room
// update that writes station 0 succeeds.
#include <gtest/gtest.h>

#include "data/records/cashier.h"
#include "data/records/printer.h"
#include "data/records/room.h"
#include "data/records/transfer.h"
#include "data/tests/backend_test.h"
#include "database/column_bits.h"

namespace {

using pelk::datatest::BackendTest;

class StationZeroTest : public BackendTest {};

// Adds a row with every column but id, then reads it back by id.
template <class R>
void AddAndReadBack(CDataManager& data, R& row, DWORD (CDataManager::*add)(R&),
                    DWORD (CDataManager::*get)(R&, LPCTSTR)) {
  row.m_ullMask = AllColumnBits(R::GetFieldDefine()) & ~RoomCol::id;  // id is bit 0 in every record
  ASSERT_EQ(0u, (data.*add)(row));
  ASSERT_NE(0u, row.id);
  R back;
  back.id = row.id;
  back.m_ullMask = AllColumnBits(R::GetFieldDefine());
  back.m_ullWhere = RoomCol::id;
  ASSERT_EQ(0u, (data.*get)(back, nullptr));
  row = back;
}

TEST_P(StationZeroTest, RowsWithoutALocalStationAreStored) {
  CRoom room;
  room.rBusinessId = 1;
  room.rName = L"A1";
  AddAndReadBack(Data(), room, &CDataManager::AddRoom, &CDataManager::GetRoom);
  EXPECT_EQ(0u, room.rStationId);

  CPelkPrinter printer;
  printer.pBusinessId = 1;
  printer.pName = L"kitchen";
  AddAndReadBack(Data(), printer, &CDataManager::AddPelkPrinter, &CDataManager::GetPelkPrinter);
  EXPECT_EQ(0u, printer.pStationId);
  EXPECT_EQ(0u, printer.pTemplateId);

  CCashier cashier;
  cashier.cBusinessId = 1;
  cashier.cName = L"till";
  AddAndReadBack(Data(), cashier, &CDataManager::AddCashier, &CDataManager::GetCashier);
  EXPECT_EQ(0u, cashier.cStationId);

  CTransfer transfer;
  transfer.ftStatus = L"WAIT";
  AddAndReadBack(Data(), transfer, &CDataManager::AddTransfer, &CDataManager::GetTransfer);
  EXPECT_EQ(0u, transfer.ftBusinessId);
  EXPECT_EQ(0u, transfer.ftUserId);

  // A look-up by station 0 finds the rows stored that way.
  CRoom byStation;
  byStation.rStationId = 0;
  byStation.m_ullMask = RoomCol::rName;
  byStation.m_ullWhere = RoomCol::rStationId;
  ASSERT_EQ(0u, Data().GetRoom(byStation));
  EXPECT_EQ(CString(L"A1"), byStation.rName);
}

TEST_P(StationZeroTest, ARoomUpdateWritingStationZeroSucceeds) {
  CRoom room;
  room.rBusinessId = 1;
  room.rStationId = 7;
  room.rName = L"B2";
  room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
  ASSERT_EQ(0u, Data().AddRoom(room));

  CRoom change;
  change.id = room.id;
  change.rStationId = 0;
  change.rDisplay = L"B2桌";
  change.m_ullMask = RoomCol::rStationId | RoomCol::rDisplay;
  change.m_ullWhere = RoomCol::id;
  ASSERT_EQ(0u, Data().SetRoom(change));

  CRoom back;
  back.id = room.id;
  back.m_ullMask = RoomCol::kAll;
  back.m_ullWhere = RoomCol::id;
  ASSERT_EQ(0u, Data().GetRoom(back));
  EXPECT_EQ(0u, back.rStationId);
  EXPECT_EQ(CString(L"B2桌"), back.rDisplay);
}

PELK_BACKEND_TESTS(StationZeroTest);

}  // namespace
