// The windowless-control exports: making a control from a control skin (and
// leaving nothing behind when that fails), finding, showing, placing,
// enabling and destroying it, drawing the host's controls into a DC, the
// notify callback with its user value, and handles that name no live control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/api/qvs_api.h"
#include "skin/tests/btnless_fixture.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/wnd_panel.h"

namespace btnless {
namespace {

// Controls whose making fails at one step.
class FailsToLoad : public CQVSWndless {
 public:
  using CQVSWndless::CQVSWndless;
  // Returning 0 reports that the control skin could not be loaded, which the export answers with
  // QVS_E_LOADCTRLFAILED.
  int LoadSkinCtrl(CQVSObject* /*skinCtrl*/) override { return 0; }
  // Has the signature that WndlessFactoryScope takes, so it can stand in for the regular maker of
  // a control kind.
  static std::unique_ptr<CQVSWndless> Make(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, UINT id,
                                           CQVSWndPxy* parent) {
    return std::make_unique<FailsToLoad>(set, hwnd, pxyId, id, parent);
  }
};

class FailsToSkin : public CQVSWndless {
 public:
  using CQVSWndless::CQVSWndless;
  // Loading is left as it is in the base class, so making the control gets one step further and
  // fails only when the skin is applied.
  int ApplySkin(HWND /*hwnd*/) override { return 0; }
  static std::unique_ptr<CQVSWndless> Make(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, UINT id,
                                           CQVSWndPxy* parent) {
    return std::make_unique<FailsToSkin>(set, hwnd, pxyId, id, parent);
  }
};

// Adds to the button fixture a way to make controls through the export and to look at them from
// the inside. Tests call Host first, since the panel and the dialog are used from then on.
class ExportsWndlessTest : public BtnLessTest {
 protected:
  // A control made through the export (no element places it).
  void* Create(const wchar_t* ctrlSkin, const wchar_t* pxyId, UINT id) {
    // Stays null if the export fails, so the caller can test the result. The failure itself is
    // reported here with the proxy id.
    void* made = nullptr;
    EXPECT_EQ(qvsWLCreate(set, dlg, ctrlSkin, pxyId, nullptr, id, &made), QVS_OK) << pxyId;
    return made;
  }
  // Asks the manager anew each time, so no test holds on to a panel pointer.
  CQVSWndPanel* Panel() { return g_qvsWndMang.FindWndPanel(dlg); }
  // Undoes the conversion in the order it was made: a handle is the address of the CQVSWndPxy part
  // and must become that type again before the cast down. The dynamic_cast reads the object, so
  // the handle has to be live.
  static CQVSWndless* Ctrl(void* handle) {
    return dynamic_cast<CQVSWndless*>(static_cast<CQVSWndPxy*>(handle));
  }
  // The proxy ids of the panel's top-level controls, top-most first.
  std::vector<std::wstring> ZOrder() {
    std::vector<std::wstring> ids;
    // The head of the list is the top-most control, so the ids come out from top to bottom.
    for (CQVListNode* n = Panel()->GetWndlessList().GetHead(); n != nullptr; n = n->GetNext())
      ids.emplace_back(CQVSWndless::FromNode(n)->GetPxyName().GetString());
    return ids;
  }
};

TEST_F(ExportsWndlessTest, CreateHandsOutTheControlsProxyAndLeavesNothingAfterAFailure) {
  ASSERT_NE(Host(), nullptr);
  LogCapture log(folder);
  void* made = Create(L"lessbar", L"made", 31);
  ASSERT_NE(made, nullptr);
  auto* bar = dynamic_cast<CQVSProgressLess*>(static_cast<CQVSWndPxy*>(made));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetCtrlId(), 31u);
  EXPECT_EQ(bar->GetPanel(), Panel());
  // Counted after the successful creation. Each failure below must leave both numbers unchanged,
  // otherwise a half-made control or a new panel has stayed behind.
  const int held = Panel()->GetWndlessCount();
  const size_t panels = g_qvsWndMang.GetPanelCount();

  // Makes a window handle that was valid once and names no window any more.
  HWND gone = MakeDialog();
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  // Set up only after the first bar was made, because from here to the end of the test a new
  // "lessbar" would fail to load.
  const WndlessFactoryScope loadFails(73, &FailsToLoad::Make);
  struct Case {
    const char* what;
    void* skin;
    HWND host;
    const wchar_t* ctrlSkin;
    int code;
    const char* logged;
  };
  const Case cases[] = {
      {"a skin handle not loaded", reinterpret_cast<void*>(8), dlg, L"lesscheck", QVS_E_NULLSKIN, ""},
      {"no such control skin", set, dlg, L"nothing", QVS_E_WNDNOTFOUND, "ctrlinfo=nothing not find"},
      {"a kind without windowless control", set, dlg, L"dlg", QVS_E_NOTSUPPORTED, "window=dlg type="},
      {"the control skin does not load", set, dlg, L"lessbar", QVS_E_LOADCTRLFAILED,
       "load skin control faile"},
      {"no host", set, nullptr, L"lesscheck", QVS_E_NOPANEL, "add wndless failed"},
      {"a host that is gone", set, gone, L"lesscheck", QVS_E_NOPANEL, "add wndless failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a valid handle, so finding null afterwards proves that the export cleared it and
    // did not merely leave it alone.
    void* out = made;
    EXPECT_EQ(qvsWLCreate(c.skin, c.host, c.ctrlSkin, L"x", nullptr, 32, &out), c.code);
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos);
    EXPECT_EQ(Panel()->GetWndlessCount(), held);
    EXPECT_EQ(g_qvsWndMang.GetPanelCount(), panels);
    // The attempt with the destroyed host must not register a panel for it.
    EXPECT_EQ(g_qvsWndMang.FindWndPanel(gone), nullptr);
  }
  {
    // The inner block limits the replacement to this one call, so that the same control skin can
    // be made normally again below.
    const WndlessFactoryScope skinFails(50, &FailsToSkin::Make);
    void* out = made;
    EXPECT_EQ(qvsWLCreate(set, dlg, L"lesscheck", L"x", nullptr, 33, &out), QVS_E_SKINWNDLESSFAILED);
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(log.Text().find("skin wndless failed"), std::string::npos);
    EXPECT_EQ(Panel()->GetWndlessCount(), held);
  }
  // The out-pointer may be left out.
  EXPECT_EQ(qvsWLCreate(set, dlg, L"lesscheck", L"quiet", nullptr, 34, nullptr), QVS_OK);
  // The control is made and added to the panel even when the caller does not ask for its handle.
  EXPECT_EQ(Panel()->GetWndlessCount(), held + 1);
}

TEST_F(ExportsWndlessTest, FindShowEnableAndDestroyReachTheHostsControls) {
  ASSERT_NE(Host(), nullptr);
  // Named with a capital letter, because the searches below use "CHECK" and "check" to show that
  // case does not count.
  void* check = Create(L"lesscheck", L"Check", 1);
  void* bar = Create(L"lessbar", L"bar", 2);
  ASSERT_TRUE(check && bar);
  // A child of the bar, found only through it or by a nested search.
  CQVSWndless* child = nullptr;
  // Made through the manager, since the Create helper has no way to name a parent control.
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, set->FindWindowObj(L"lesscheck", L'-'), L"inner",
                                           nullptr, 3, Ctrl(bar), &child),
            QVS_OK);
  void* inner = static_cast<CQVSWndPxy*>(child);

  // A dialog without skin or windowless controls, used for the calls that name the wrong host.
  HWND plain = MakeDialog();
  struct Find {
    const char* what;
    HWND host;
    const wchar_t* name;
    void* parent;
    int nested;
    int code;
    void* found;
  };
  // The rows vary two things, the parent to search under and whether to go below the first level.
  // Without a parent the search starts at the host's top-level controls, so "inner" is found only
  // when nested is 1.
  const Find finds[] = {
      {"by name, any case", dlg, L"CHECK", nullptr, 0, QVS_OK, check},
      {"a child is not top-level", dlg, L"inner", nullptr, 0, QVS_E_NOTFOUND, nullptr},
      {"a nested search finds it", dlg, L"inner", nullptr, 1, QVS_OK, inner},
      {"among the parent's children", dlg, L"inner", bar, 0, QVS_OK, inner},
      {"a parent without children", dlg, L"inner", check, 1, QVS_E_NOTFOUND, nullptr},
      {"a host not skinned", plain, L"check", nullptr, 1, QVS_E_NOTFOUND, nullptr},
  };
  for (const Find& f : finds) {
    SCOPED_TRACE(f.what);
    // The value 1 is a marker no search returns. After a failure it must still be there: unlike
    // qvsWLCreate, this export leaves the out-pointer alone.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(qvsWLFind(f.host, f.name, f.parent, f.nested, &out), f.code);
    EXPECT_EQ(out, f.code == QVS_OK ? f.found : reinterpret_cast<void*>(1));
  }

  // Showing and hiding answer TRUE on success, not QVS_OK, while a failure still gives a QVS_E_
  // code.
  EXPECT_EQ(qvsWLShow(dlg, bar, SW_HIDE), TRUE);
  EXPECT_FALSE(Ctrl(bar)->IsPxyVisible());
  EXPECT_EQ(qvsWLShow(dlg, bar, SW_SHOW), TRUE);
  EXPECT_TRUE(Ctrl(bar)->IsPxyVisible());
  EXPECT_EQ(qvsWLShow(plain, bar, SW_HIDE), QVS_E_NOTFOUND);

  // One overload takes the control's handle and the other a host and a name. The one by name looks
  // only at top-level controls, which is why "inner" is not found below.
  EXPECT_EQ(qvsWLEnable(check, 0), QVS_OK);
  EXPECT_FALSE(Ctrl(check)->IsPxyEnabled());
  EXPECT_EQ(qvsWLEnable(dlg, L"check", 1), QVS_OK);
  EXPECT_TRUE(Ctrl(check)->IsPxyEnabled());
  EXPECT_EQ(qvsWLEnable(dlg, L"inner", 0), QVS_E_NOTFOUND);  // not top-level
  EXPECT_EQ(qvsWLEnable(plain, L"check", 0), QVS_E_NOTFOUND);

  EXPECT_EQ(qvsWLGetCtrlSkin(bar), Ctrl(bar)->GetInstance());
  // Switching redraw off sets the hold flag on the proxy, and switching it on clears it again.
  EXPECT_EQ(qvsWLSetRedraw(bar, 0), QVS_OK);
  EXPECT_TRUE(Ctrl(bar)->GetFlags() & QVS_PXYF_HOLD);
  EXPECT_EQ(qvsWLSetRedraw(bar, 1), QVS_OK);
  EXPECT_FALSE(Ctrl(bar)->GetFlags() & QVS_PXYF_HOLD);

  // Destroying the bar takes its child with it.
  EXPECT_EQ(qvsWLDestroy(plain, bar), QVS_E_NOTFOUND);
  // The attempt with the wrong host just before must have left the bar alive, or this call would
  // have nothing to destroy.
  EXPECT_EQ(qvsWLDestroy(dlg, bar), QVS_OK);
  EXPECT_EQ(QvsLivePxyAt(bar), nullptr);
  // The child's handle is dead as well, although it was never passed to qvsWLDestroy.
  EXPECT_EQ(QvsLivePxyAt(inner), nullptr);
  void* out = nullptr;
  EXPECT_EQ(qvsWLFind(dlg, L"inner", nullptr, 1, &out), QVS_E_NOTFOUND);
}

TEST_F(ExportsWndlessTest, SetPosPlacesInWindowOrClientCoordinatesAndOrdersTheSiblings) {
  ASSERT_NE(Host(), nullptr);
  void* a = Create(L"lesscheck", L"a", 1);
  void* b = Create(L"lesscheck", L"b", 2);
  void* c = Create(L"lesscheck", L"c", 3);
  ASSERT_TRUE(a && b && c);
  // Later controls go below earlier ones, so the order of creation is also the order from top to
  // bottom.
  ASSERT_EQ(ZOrder(), (std::vector<std::wstring>{L"a", L"b", L"c"}));

  // SWP_NOZORDER keeps the null sibling from being read as a place in the order.
  EXPECT_EQ(qvsWLSetPosW(dlg, a, nullptr, 30, 40, 50, 20, SWP_NOZORDER), QVS_OK);
  EXPECT_EQ(ViewPixels(Ctrl(a)), (PixelRect{30, 40, 50, 20}));
  // The client area starts inside the skin's frame and caption.
  EXPECT_EQ(qvsWLSetPosC(dlg, a, nullptr, 30, 40, 50, 20, SWP_NOZORDER), QVS_OK);
  // The vertical offset is border plus caption, the horizontal one only the border. The same
  // arguments therefore land at x 30 + border and y 40 + border + caption, with the size
  // unchanged.
  const int top = skinned_dialog::kBorder + skinned_dialog::kCaption;
  EXPECT_EQ(ViewPixels(Ctrl(a)), (PixelRect{30 + skinned_dialog::kBorder, 40 + top, 50, 20}));

  struct Order {
    const char* what;
    void* control;
    void* after;
    int code;
    std::vector<std::wstring> order;
  };
  // Each row starts from the order the row before has left: a, b, c turns into b, c, a, then a, b,
  // c, then a, c, b. The refused rows must leave that last order as it is, so rows cannot be
  // swapped freely.
  const Order orders[] = {
      {"after a sibling", a, c, QVS_OK, {L"b", L"c", L"a"}},
      {"to the top", a, HWND_TOP, QVS_OK, {L"a", L"b", L"c"}},
      {"to the bottom", b, HWND_BOTTOM, QVS_OK, {L"a", L"c", L"b"}},
      {"topmost is not supported", a, HWND_TOPMOST, QVS_E_NOTSUPPORTED, {L"a", L"c", L"b"}},
      {"nor leaving it", a, HWND_NOTOPMOST, QVS_E_NOTSUPPORTED, {L"a", L"c", L"b"}},
      {"after the host's own proxy", a, control, QVS_E_NOTFOUND, {L"a", L"c", L"b"}},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored and only the order changes.
    EXPECT_EQ(qvsWLSetPosW(dlg, o.control, o.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), o.code);
    EXPECT_EQ(ZOrder(), o.order);
  }
  HWND plain = MakeDialog();
  EXPECT_EQ(qvsWLSetPosW(plain, a, nullptr, 0, 0, 10, 10, 0), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsWLSetPosC(plain, a, nullptr, 0, 0, 10, 10, 0), QVS_E_NOTFOUND);
}

TEST_F(ExportsWndlessTest, DrawClientPaintsTheHostsControlsIntoTheDC) {
  ASSERT_NE(Host(), nullptr);
  void* bar = Create(L"lessbar", L"bar", 2);
  ASSERT_NE(bar, nullptr);
  // Covers x from 10 to 109 and y from 10 to 29 in client coordinates. At position 50 the fill
  // ends near x 60, so the points at x 12 and x 100 lie clearly on either side, and y 20 is about
  // mid-height.
  ASSERT_EQ(qvsWLSetPosC(dlg, bar, nullptr, 10, 10, 100, 20, SWP_NOZORDER), QVS_OK);
  ASSERT_EQ(qvsPBLSetPos(bar, 50), 50);
  Settle();
  const SIZE client = ClientSize(dlg);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's DC, because a new memory DC holds a monochrome bitmap and
  // one compatible with it would have no colours to test.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.cx, client.cy);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(qvsWLDrawClient(dlg, dc), QVS_OK);
  // The filled half red, the rest of the channel blue, in client coordinates.
  EXPECT_EQ(GetPixel(dc, 12, 20), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 100, 20), RGB(0, 0, 255));
  // A host without windowless controls is reported as not found, even with a valid DC.
  EXPECT_EQ(qvsWLDrawClient(MakeDialog(), dc), QVS_E_NOTFOUND);
  // The old bitmap goes back in first, since a bitmap cannot be deleted while it is selected into
  // a DC.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// What the callback saw, one entry per notification.
struct Heard {
  void* control;
  // A copy of the record, because the sender's structure need not outlive the callback.
  NMHDR header;
  LONG_PTR data;
};
// The callbacks are plain functions without access to the fixture, so they share this list. It
// lives as long as the process and must be cleared before a test counts entries.
std::vector<Heard>& HeardList() {
  static std::vector<Heard> heard;
  return heard;
}
// Records the call and returns 1, which SendNotify hands back to its caller.
LRESULT CALLBACK First(void* control, NMHDR* record, LONG_PTR data) {
  HeardList().push_back(Heard{control, *record, data});
  return 1;
}
// Behaves like First but is a function of its own, so the tests can tell which callback is set.
LRESULT CALLBACK Second(void* control, NMHDR* record, LONG_PTR data) { return First(control, record, data); }

TEST_F(ExportsWndlessTest, TheNotifyCallbackTakesTheHandleTheRecordAndTheUserValue) {
  ASSERT_NE(Host(), nullptr);
  void* check = Create(L"lesscheck", L"check", 9);
  ASSERT_NE(check, nullptr);
  // Starts at 5, so the 0 read afterwards must have been written by the export.
  LONG_PTR data = 5;
  EXPECT_EQ(qvsWLGetNotifyCallback(check, &data), nullptr);
  EXPECT_EQ(data, 0);
  // Set returns what was set before, its user value through the out-pointer.
  constexpr LONG_PTR kAllOnes = ~static_cast<LONG_PTR>(0);
  LONG_PTR previous = 5;
  EXPECT_EQ(qvsWLSetNotifyCallback(check, First, kAllOnes, &previous), nullptr);
  EXPECT_EQ(previous, 0);
  // Replacing First hands back both halves of the old registration, the function and its user
  // value with all bits set.
  EXPECT_EQ(qvsWLSetNotifyCallback(check, Second, 77, &previous), First);
  EXPECT_EQ(previous, kAllOnes);
  EXPECT_EQ(qvsWLGetNotifyCallback(check, &data), Second);
  EXPECT_EQ(data, 77);
  EXPECT_EQ(qvsWLGetNotifyCallback(check, nullptr), Second);

  HeardList().clear();
  NMHDR header{};
  // The header goes in empty: the control fills in the host window, its own id and the code, and
  // the result is the callback's return value.
  EXPECT_EQ(Ctrl(check)->SendNotify(-7, &header), 1);
  // An ASSERT_, because the lines below read the first entry and must not run on an empty list.
  ASSERT_EQ(HeardList().size(), 1u);
  EXPECT_EQ(HeardList()[0].control, check);
  EXPECT_EQ(HeardList()[0].header.hwndFrom, dlg);
  EXPECT_EQ(HeardList()[0].header.idFrom, 9u);
  // The code field is unsigned, so -7 is read back through a cast to int.
  EXPECT_EQ(static_cast<int>(HeardList()[0].header.code), -7);
  EXPECT_EQ(HeardList()[0].data, 77);
}

TEST_F(ExportsWndlessTest, HandlesOfNoLiveWindowlessControlAreRefused) {
  ASSERT_NE(Host(), nullptr);
  void* check = Create(L"lesscheck", L"check", 1);
  void* gone = Create(L"lesscheck", L"gone", 2);
  ASSERT_TRUE(check && gone);
  // A control of another host's panel (made first: a control made later may
  // take the destroyed one's place in memory, and so its handle).
  HWND other = MakeDialog();
  void* foreign = nullptr;
  ASSERT_EQ(qvsWLCreate(set, other, L"lesscheck", L"foreign", nullptr, 3, &foreign), QVS_OK);
  ASSERT_EQ(qvsWLDestroy(dlg, gone), QVS_OK);

  struct Bad {
    const char* what;
    void* handle;
  };
  // The three handles fail in different ways: an object that is gone, a live proxy that is not
  // windowless, and an address at which no proxy lives.
  const Bad bads[] = {{"destroyed", gone}, {"a windowed control", control}, {"made up", &set}};
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.what);
    EXPECT_EQ(qvsWLDestroy(dlg, b.handle), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsWLShow(dlg, b.handle, SW_HIDE), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsWLSetPosW(dlg, b.handle, nullptr, 0, 0, 5, 5, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsWLSetRedraw(b.handle, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsWLEnable(b.handle, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsWLGetCtrlSkin(b.handle), nullptr);
    // Null is also the answer when a live control had no callback before, so the return value
    // alone does not show a refusal.
    EXPECT_EQ(qvsWLSetNotifyCallback(b.handle, First, 1, nullptr), nullptr);
    EXPECT_EQ(qvsWLGetNotifyCallback(b.handle, nullptr), nullptr);
    void* out = nullptr;
    EXPECT_EQ(qvsWLFind(dlg, L"inner", b.handle, 1, &out), QVS_E_NOTFOUND);
  }
  // A live control is only the business of its own host.
  EXPECT_EQ(qvsWLShow(dlg, foreign, SW_HIDE), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsWLSetPosW(dlg, foreign, nullptr, 0, 0, 5, 5, 0), QVS_E_NOTFOUND);
  // Here the control to move belongs to the host and only the sibling is foreign, which is enough
  // to refuse the call.
  EXPECT_EQ(qvsWLSetPosW(dlg, check, foreign, 0, 0, 5, 5, 0), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsWLDestroy(dlg, foreign), QVS_E_NOTFOUND);
  // The refused destruction must have left the other host's control alive.
  EXPECT_NE(QvsLivePxyAt(foreign), nullptr);
}

}  // namespace
}  // namespace btnless
