// The state-by-event matrix: ranges, blocks of cells and dispatch results.
#include <gtest/gtest.h>

#include "foundation/framework/event_data.h"
#include "foundation/framework/matrix.h"
#include "foundation/framework/result_codes.h"

namespace {

// The using declarations make the two table setters callable from the tests. Handler A returns a
// constant and B adds the event id to 200, so a result tells which cell ran and, for B, that the
// event reached it.
class TestMatrix : public CMatrix {
 public:
  TestMatrix(int states, int ids) : CMatrix(states, ids) {}
  using CMatrix::FillMatrixFunc;
  using CMatrix::SetMatrixFunc;
  DWORD OnA(CEventData*) { return 100; }
  DWORD OnB(CEventData* e) { return 200 + e->GetEventId(); }
  // The cast to the base's member pointer type holds only while the matrix that runs the handler
  // really is a TestMatrix.
  static MATRIX_FUNC A() { return static_cast<MATRIX_FUNC>(&TestMatrix::OnA); }
  static MATRIX_FUNC B() { return static_cast<MATRIX_FUNC>(&TestMatrix::OnB); }
};

DWORD Dispatch(CMatrix& m, int id) {
  CEventData e;
  e.SetEventId(id);
  return m.Execute(&e);
}

TEST(Matrix, DispatchResults) {
  // One state and one id make a single cell: id 0 is in range but empty, ids 1 and -1 lie outside.
  TestMatrix m(1, 1);
  EXPECT_EQ(Dispatch(m, 0), MATRIX_RESULT_NO_HANDLER);
  EXPECT_EQ(Dispatch(m, 1), MATRIX_RESULT_OUT_OF_RANGE);
  EXPECT_EQ(Dispatch(m, -1), MATRIX_RESULT_OUT_OF_RANGE);
  EXPECT_EQ(Dispatch(m, 0), 0xFFFFFFFEu);
  EXPECT_EQ(m.SetMatrixFunc(1, 0, TestMatrix::A()), -1);
  EXPECT_EQ(m.SetMatrixFunc(0, -1, TestMatrix::A()), -1);
  EXPECT_EQ(m.SetMatrixFunc(0, 0, TestMatrix::A()), 0);
  EXPECT_EQ(Dispatch(m, 0), 100u);

  TestMatrix empty(0, 3);  // no rows: nothing to look up, and no read outside the table
  EXPECT_EQ(Dispatch(empty, 0), MATRIX_RESULT_OUT_OF_RANGE);
  EXPECT_EQ(empty.ChangeStatus(0), -1);
}

TEST(Matrix, ChangeStatusSwapsTheRow) {
  TestMatrix m(2, 2);
  m.SetMatrixFunc(0, 1, TestMatrix::A());
  m.SetMatrixFunc(1, 1, TestMatrix::B());
  EXPECT_EQ(Dispatch(m, 1), 100u);
  EXPECT_EQ(m.ChangeStatus(2), -1);
  EXPECT_EQ(m.ChangeStatus(-1), -1);
  // The two refused changes must leave row 0 in force.
  EXPECT_EQ(m.GetStatus(), 0);
  EXPECT_EQ(m.ChangeStatus(1), 0);
  EXPECT_EQ(Dispatch(m, 1), 201u);
  EXPECT_EQ(m.ChangeStatus(0), 0);
}

TEST(Matrix, FillMatrixFuncFillsTheBlockBetweenCorners) {
  TestMatrix m(4, 5);
  // The corners may come in either order: (2, 3) and (0, 1) span states 0 to 2 and ids 1 to 3,
  // both ends included.
  EXPECT_EQ(m.FillMatrixFunc(2, 3, 0, 1, TestMatrix::A()), 0);
  EXPECT_EQ(m.FillMatrixFunc(0, 0, 4, 0, TestMatrix::B()), -1);  // one corner outside: nothing changes
  for (int state = 0; state < 4; ++state) {
    m.ChangeStatus(state);
    for (int id = 0; id < 5; ++id) {
      bool inside = state <= 2 && id >= 1 && id <= 3;
      EXPECT_EQ(Dispatch(m, id), inside ? 100u : MATRIX_RESULT_NO_HANDLER) << state << "," << id;
    }
  }
}

}  // namespace
