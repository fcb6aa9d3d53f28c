// The control instance's drawing passes and the window region of a skin
// drawn with a clip colour.
#include "skin/tests/ctrl_inst_fixture.h"

namespace ctrl_inst_test {
namespace {

class CtrlInstDrawTest : public CtrlInstFixture {};

TEST_F(CtrlInstDrawTest, APassDrawsVisibleChildrenOfItsAreaOnceAStamp) {
  Box* client = Add(L"client");
  Box* nonClient = Add(Def(L"nc"));
  tree->FindInstance(L"nc")->GetDefinition()->m_nDispArea = QVS_DISP_NONCLIENT;
  Box* both = Add(Def(L"both"));
  tree->FindInstance(L"both")->GetDefinition()->m_nDispArea = QVS_DISP_CLIENT | QVS_DISP_NONCLIENT;
  Box* hidden = Add(L"hidden");
  Box* empty = Add(L"empty");
  for (Box* box : {client, nonClient, both, hidden}) box->SetArea(RECT{0, 0, 10, 10});
  hidden->SetVisibleFlag(false);
  for (Box* box : {client, nonClient, both, hidden, empty}) box->MarkNeedDraw();

  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(tree->DrawArea(proxy.get(), dc, QVS_DISP_CLIENT, 0, 5, nullptr), 1);
  EXPECT_EQ(client->draws, 1);
  EXPECT_EQ(both->draws, 1);
  EXPECT_EQ(nonClient->draws + hidden->draws + empty->draws, 0);
  for (Box* box : {client, nonClient, both, hidden, empty})
    EXPECT_EQ(box->GetStateFlags() & QVS_INST_NEEDDRAW, 0u) << box->GetName();

  tree->DrawArea(proxy.get(), dc, QVS_DISP_CLIENT, 0, 5, nullptr);  // the same stamp: done already
  EXPECT_EQ(client->draws, 1);
  tree->DrawArea(proxy.get(), dc, QVS_DISP_NONCLIENT, 0, 6, nullptr);
  EXPECT_EQ(nonClient->draws, 1);
  EXPECT_EQ(both->draws, 2);
  tree->DrawArea(proxy.get(), dc, QVS_DISP_NONCLIENT, 0, 0, nullptr);  // stamp 0 always draws
  EXPECT_EQ(both->draws, 3);
  DeleteDC(dc);
}

TEST_F(CtrlInstDrawTest, TheClipColourCutsTheWindowRegion) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 30);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 40, 30}, kept{5, 4, 25, 20};
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
  HBRUSH ink = CreateSolidBrush(RGB(10, 20, 30));
  FillRect(dc, &all, key);
  FillRect(dc, &kept, ink);

  HRGN region = CreateRectRgn(0, 0, 100, 100);                  // the window's region
  EXPECT_EQ(tree->CombineWindowRegion(region, dc, 40, 30), 0);  // no clip colour
  ASSERT_EQ(ctrlDef->PutPropText(L"clipcolor", L"RGB(255,0,255)", L"API", nullptr), QVS_OK);
  EXPECT_NE(tree->CombineWindowRegion(region, dc, 40, 30), 0);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_TRUE(EqualRect(&box, &kept));
  EXPECT_TRUE(PtInRegion(region, 5, 4));
  EXPECT_FALSE(PtInRegion(region, 4, 4));
  EXPECT_EQ(tree->CombineWindowRegion(region, dc, 0, 30), 0);  // an empty rectangle builds nothing

  DeleteObject(region);
  DeleteObject(key);
  DeleteObject(ink);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace ctrl_inst_test
