// One thread at a time inside a control's heap: entries from other threads
// are held back or wait (handling their messages), never deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/script_control.h"
#include "platform/com/tests/script_test_values.h"
#include "platform/win/message.h"
#include "platform/win/thread.h"

namespace {

using namespace std::chrono_literals;
using namespace script_test;

// Generous: a loaded machine still answers within it; a deadlock never does.
constexpr auto kBound = 10s;

VARIANT Object(IDispatch* object) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_DISPATCH;
  out.pdispVal = object;
  object->AddRef();
  return out;
}

// A flag one thread sets and another waits for, with a bound.
class Signal {
 public:
  void Set() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_set = true;
    m_changed.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, kBound, [this] { return m_set; });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_set = false;
};

// A host object whose members run the test's functions on the calling thread.
// Note(text) keeps its argument: what ran, in order, on any thread.
class Host final : public IDispatch {
 public:
  using Member = std::function<void(const DISPPARAMS& params)>;

  Host() {
    Define(L"Note", [this](const DISPPARAMS& params) {
      const VARIANT& value = params.rgvarg[params.cArgs - 1];
      std::lock_guard<std::mutex> hold(m_lock);
      m_notes.push_back(value.vt == VT_BSTR ? value.bstrVal : L"?");
    });
  }
  // Members are defined before any script runs.
  void Define(const wchar_t* name, Member member) { m_members[name] = std::move(member); }
  std::vector<std::wstring> Notes() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_notes;
  }
  ULONG References() const { return m_refs; }
  // Waits until the test's own reference is the last one.
  bool WaitAlone() { return m_alone.Wait(); }

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!IsEqualGUID(riid, IID_IDispatch) && !IsEqualGUID(riid, IID_IUnknown)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG left = --m_refs;
    if (left == 1) m_alone.Set();
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    DISPID id = 1;
    for (const auto& [name, member] : m_members) {
      if (name == names[0]) {
        *ids = id;
        return S_OK;
      }
      ++id;
    }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    for (auto& [name, member] : m_members)
      if (--id == 0) {
        member(*params);
        return S_OK;
      }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  Signal m_alone;
  std::map<std::wstring, Member> m_members;
  std::mutex m_lock;
  std::vector<std::wstring> m_notes;
};

class ScriptGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // main() hands over to another thread in the middle of a host call.
    host.Define(L"Handoff", [this](const DISPPARAMS&) { handoff(); });
    ASSERT_EQ(CreateScriptControl(CLSID_ScriptControl, &control), S_OK);
    ASSERT_EQ(control->put_Language(Bstr(L"JScript")), S_OK);
    ASSERT_EQ(control->AddObject(Bstr(L"host"), &host, VARIANT_FALSE), S_OK);
    ASSERT_EQ(control->AddCode(Bstr(L"function note(x) { host.Note(x); }\n"
                                    L"function main() { host.Note('main-in'); host.Handoff(); "
                                    L"host.Note('main-out'); }\n"
                                    L"function getMain() { return main; }\n"
                                    L"function make() { return function (x) { host.Note(x); }; }\n"
                                    L"var box = { set v(x) { host.Note(x); } };\n"
                                    L"function getBox() { return box; }\n")),
              S_OK);
  }
  void TearDown() override {
    JoinAll();
    if (control) control->Release();
  }

  // Runs the procedure with the arguments (copied in); the result, when
  // asked for, comes back in *result.
  HRESULT Run(const wchar_t* name, std::vector<VARIANT> args = {}, VARIANT* result = nullptr) {
    SAFEARRAY* array = Arguments(args);
    VARIANT ignored;
    HRESULT hr = control->Run(Bstr(name), &array, result ? result : &ignored);
    SafeArrayDestroy(array);
    if (!result) VariantClear(&ignored);
    return hr;
  }
  IDispatch* RunForObject(const wchar_t* name) {
    VARIANT out;
    EXPECT_EQ(Run(name, {}, &out), S_OK);
    EXPECT_EQ(out.vt, VT_DISPATCH);
    return out.vt == VT_DISPATCH ? out.pdispVal : nullptr;
  }

  // Starts work on a thread of its own (joined at the end of the test); any thread may.
  void Start(std::function<void()> work) {
    std::lock_guard<std::mutex> hold(threadsLock);
    threads.emplace_back(std::move(work));
  }
  void JoinAll() {
    for (;;) {
      std::vector<std::thread> started;
      {
        std::lock_guard<std::mutex> hold(threadsLock);
        started.swap(threads);
      }
      if (started.empty()) return;
      for (std::thread& thread : started) thread.join();
    }
  }
  // Runs work on another thread and waits for it within the bound.
  bool Elsewhere(std::function<void()> work) {
    auto done = std::make_shared<Signal>();
    Start([work = std::move(work), done] {
      work();
      done->Set();
    });
    return done->Wait();
  }

  std::wstring ErrorDescription() {
    IScriptError* error = nullptr;
    control->get_Error(&error);
    BSTR text = nullptr;
    error->get_Description(&text);
    std::wstring out = text ? text : L"";
    SysFreeString(text);
    error->Release();
    return out;
  }

  Host host;
  std::function<void()> handoff = [] {};
  IScriptControl* control = nullptr;
  std::mutex threadsLock;
  std::vector<std::thread> threads;
};

TEST_F(ScriptGateTest, AnotherThreadsRunDuringAHostCallIsHeldBackAndRunsBeforeTheOwnerLeaves) {
  HRESULT status = E_FAIL;
  VARTYPE kind = VT_I4;
  bool answered = false;
  handoff = [&] {
    answered = Elsewhere([&] {
      VARIANT result;
      result.vt = VT_I4;
      status = Run(L"note", {Text(L"other")}, &result);
      kind = result.vt;
    });
  };
  EXPECT_EQ(Run(L"main"), S_OK);
  JoinAll();
  EXPECT_TRUE(answered) << "the other thread waited for the script's host call";
  EXPECT_EQ(status, S_FALSE);
  EXPECT_EQ(kind, VT_EMPTY);
  EXPECT_EQ(host.Notes(), (std::vector<std::wstring>{L"main-in", L"main-out", L"other"}));
}

TEST_F(ScriptGateTest, HeldBackCallsRunInArrivalOrderAndAFailedRunKeepsItsError) {
  IDispatch* function = RunForObject(L"make");
  IDispatch* box = RunForObject(L"getBox");
  ASSERT_TRUE(function && box);
  std::vector<HRESULT> statuses;
  handoff = [&] {
    EXPECT_TRUE(Elsewhere([&] {
      statuses.push_back(Run(L"note", {Text(L"r1")}));
      // The caller's arguments go right after the call: the held call has its own.
      VARIANT argument = Text(L"r2"), result;
      DISPPARAMS call = {&argument, nullptr, 1, 0};
      statuses.push_back(
          function->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &call, &result, nullptr, nullptr));
      VariantClear(&argument);
      // A script object's names need no heap.
      Bstr member(L"v");
      LPOLESTR names[1] = {member};
      DISPID id = 0;
      statuses.push_back(box->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
      VARIANT value = Text(L"r3");
      DISPID put = DISPID_PROPERTYPUT;
      DISPPARAMS write = {&value, &put, 1, 1};
      statuses.push_back(
          box->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &write, nullptr, nullptr, nullptr));
      VariantClear(&value);
      statuses.push_back(Run(L"note", {Text(L"r4")}));
      statuses.push_back(Run(L"missing"));
    }));
  };
  EXPECT_EQ(Run(L"main"), S_OK);
  JoinAll();
  EXPECT_EQ(statuses, (std::vector<HRESULT>{S_FALSE, S_FALSE, S_OK, S_FALSE, S_FALSE, S_FALSE}));
  EXPECT_EQ(host.Notes(), (std::vector<std::wstring>{L"main-in", L"main-out", L"r1", L"r2", L"r3", L"r4"}));
  EXPECT_EQ(ErrorDescription(), L"procedure 'missing' is not defined");
  function->Release();
  box->Release();
}

constexpr UINT kPing = WM_APP + 1;
std::atomic<Signal*> g_pinged{nullptr};

LRESULT SeePing(const MSG* msg) {
  Signal* pinged = g_pinged.load();
  if (msg->message == kPing && pinged) pinged->Set();
  return 0;
}

// Sees the messages the threads dispatch while it lives.
class DispatchWatch {
 public:
  explicit DispatchWatch(Signal* pinged) {
    g_pinged = pinged;
    win::SetMessageHooks(SeePing, nullptr);
  }
  ~DispatchWatch() {
    win::SetMessageHooks(nullptr, nullptr);
    g_pinged = nullptr;
  }
};

TEST_F(ScriptGateTest, CodeAddedFromAnotherThreadWaitsForTheOwnerWhileThatThreadHandlesItsMessages) {
  Signal pinged, ready;
  DispatchWatch watch(&pinged);
  std::atomic<DWORD> other{0};
  std::atomic<bool> added{false};
  HRESULT status = E_FAIL;
  bool addedWhileInside = true;
  WPARAM quitAfter = 0;
  handoff = [&] {
    Start([&] {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the thread's queue
      // A request to quit met while waiting is left for the thread's own loop.
      PostQuitMessage(3);
      other = GetCurrentThreadId();
      ready.Set();
      status = control->AddCode(Bstr(L"function added() { return 7; }"));
      added = true;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) quitAfter = msg.wParam;
    });
    ASSERT_TRUE(ready.Wait());
    ASSERT_TRUE(PostThreadMessageW(other, kPing, 0, 0));
    EXPECT_TRUE(pinged.Wait()) << "the waiting thread stopped handling its messages";
    addedWhileInside = added;
  };
  EXPECT_EQ(Run(L"main"), S_OK);
  JoinAll();
  EXPECT_FALSE(addedWhileInside);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(quitAfter, 3u);
  VARIANT result;
  EXPECT_EQ(Run(L"added", {}, &result), S_OK);
  EXPECT_EQ(result.lVal, 7);
}

TEST_F(ScriptGateTest, TheThreadInsideEntersAgainAtOnce) {
  HRESULT ran = E_FAIL, added = E_FAIL;
  handoff = [&] {
    ran = Run(L"note", {Text(L"nested")});
    added = control->AddCode(Bstr(L"var later = 1;"));
  };
  EXPECT_EQ(Run(L"main"), S_OK);
  EXPECT_EQ(ran, S_OK);
  EXPECT_EQ(added, S_OK);
  EXPECT_EQ(host.Notes(), (std::vector<std::wstring>{L"main-in", L"nested", L"main-out"}));
}

TEST_F(ScriptGateTest, WorkStillHeldWhenTheControlGoesIsDroppedWithItsArguments) {
  IDispatch* main = RunForObject(L"getMain");
  IDispatch* function = RunForObject(L"make");
  ASSERT_TRUE(main && function);
  Host probe;
  Signal queued;
  bool dropped = false;
  handoff = [&] {
    EXPECT_TRUE(Elsewhere([&] {
      EXPECT_EQ(Run(L"note", {Object(&probe)}), S_FALSE);
      VARIANT argument = Object(&probe);
      DISPPARAMS call = {&argument, nullptr, 1, 0};
      EXPECT_EQ(
          function->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &call, nullptr, nullptr, nullptr),
          S_FALSE);
      VariantClear(&argument);
    }));
    EXPECT_GT(probe.References(), 1u);  // the held calls' copies
    queued.Set();
    // The test's thread lets the control go meanwhile.
    dropped = probe.WaitAlone();
  };
  HRESULT status = E_FAIL;
  // The host fires a script function: the thread inside holds no reference to the control.
  Start([&] {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    status = main->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
  });
  ASSERT_TRUE(queued.Wait());
  control->Release();
  control = nullptr;
  JoinAll();
  EXPECT_TRUE(dropped);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(probe.References(), 1u);
  EXPECT_EQ(host.Notes(), (std::vector<std::wstring>{L"main-in", L"main-out"}));
  main->Release();
  function->Release();
}

}  // namespace
