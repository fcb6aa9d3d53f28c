// The control instance's drawing passes and the window region of a skin
// drawn with a clip colour.
#include <vector>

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

// A run of children shown only in part (a list's rows): a pass draws the
// children around it and of the run only those shown, and goes on after it.
class PartRun : public CQVSShownRun {
 public:
  void RunBounds(CQVSDrawElementInst** a, CQVSDrawElementInst** b) override {
    *a = first;
    *b = last;
  }
  void ShownBounds(CQVSDrawElementInst** a, CQVSDrawElementInst** b) override {
    ++asked;
    *a = shownFirst;
    *b = shownLast;
  }
  CQVSDrawElementInst *first = nullptr, *last = nullptr, *shownFirst = nullptr, *shownLast = nullptr;
  int asked = 0;
};

TEST_F(CtrlInstDrawTest, AShownRunDrawsOnlyTheChildrenItShows) {
  std::vector<Box*> boxes;
  for (const wchar_t* name : {L"before", L"r0", L"r1", L"r2", L"r3", L"r4", L"after"}) {
    boxes.push_back(Add(name));
    boxes.back()->SetArea(RECT{0, 0, 10, 10});
  }
  PartRun run;
  tree->SetShownRun(&run);
  const struct Case {
    int first, last;            // the run, by index (-1: none)
    int shownFirst, shownLast;  // its shown part (-1: none)
    std::vector<int> drawn;     // draws of each box
  } cases[] = {
      {1, 5, 2, 3, {1, 0, 1, 1, 0, 0, 1}},
      {1, 5, 1, 5, {1, 1, 1, 1, 1, 1, 1}},
      {1, 5, -1, -1, {1, 0, 0, 0, 0, 0, 1}},
      {1, 6, 5, 5, {1, 0, 0, 0, 0, 1, 0}},  // the run ends the children
      {-1, -1, -1, -1, {1, 1, 1, 1, 1, 1, 1}},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  auto at = [&](int i) -> CQVSDrawElementInst* { return i < 0 ? nullptr : boxes[static_cast<size_t>(i)]; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first * 100 + c.shownFirst * 10 + c.shownLast);
    for (Box* box : boxes) box->draws = 0;
    run.first = at(c.first);
    run.last = at(c.last);
    run.shownFirst = at(c.shownFirst);
    run.shownLast = at(c.shownLast);
    tree->DrawArea(proxy.get(), dc, QVS_DISP_CLIENT, 0, 0, nullptr);
    std::vector<int> drawn;
    for (Box* box : boxes) drawn.push_back(box->draws);
    EXPECT_EQ(drawn, c.drawn);
  }
  EXPECT_EQ(run.asked, 4);  // once a pass, and only with a run
  DeleteDC(dc);
  tree->SetShownRun(nullptr);
}

}  // namespace
}  // namespace ctrl_inst_test
