// Windowless controls in a skinned host dialog: the dialog's skin holds the
// control elements that host them (<ctrl wndless="true" text="pxy id" .../>)
// and the control skins they are made from; the window manager makes each
// control in the dialog's panel, and a recording callback takes their
// notifications.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/pxy_records.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wndless.h"

namespace wndless_ctrls {

// The notifications of one control: each code with a copy of its record.
// Record is the record type the control sends with its own codes; of the
// proxy's drag notifications, which carry a smaller record, only that much
// is copied (the rest of the copy stays zero).
template <class Record>
class NotifyLog {
 public:
  struct Entry {
    int code;
    Record record;
  };

  void Attach(CQVSWndless* control) {
    control->SetNotifyCallback(&Callback, reinterpret_cast<LONG_PTR>(this));
  }
  // The answer the host gives to a code (0 unless set).
  void Reply(int code, LRESULT value) { replies_[code] = value; }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Entry& entry : entries) codes.push_back(entry.code);
    return codes;
  }
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;
  // Runs inside the notification, after it was recorded.
  std::function<void(int code, const Record& record)> onNotify;

 private:
  static LRESULT CALLBACK Callback(void* /*control*/, NMHDR* header, LONG_PTR data) {
    auto* log = reinterpret_cast<NotifyLog*>(data);
    const int code = static_cast<int>(header->code);
    Entry entry{code, Record{}};
    const bool drag = code <= QVS_NM_DRAGENTER && code >= QVS_NM_DROP;
    const size_t size = drag ? std::min(sizeof(Record), sizeof(tagQVSNMDRAG)) : sizeof(Record);
    std::memcpy(static_cast<void*>(&entry.record), header, size);
    log->entries.push_back(entry);
    if (log->onNotify) log->onNotify(code, entry.record);
    const auto reply = log->replies_.find(code);
    return reply == log->replies_.end() ? 0 : reply->second;
  }

  std::map<int, LRESULT> replies_;
};

class WndlessCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // Loads a skin whose dialog holds `elements` besides the default frame
  // and whose document holds the further `windows`, makes the dialog
  // (rectangle in dialog units, child items through `items`), skins it and
  // runs the posted updates.
  HWND HostDialog(const std::string& elements, const std::string& windows, RECT rect = RECT{10, 10, 230, 170},
                  const std::function<void(ui::DialogTemplateBuilder&)>& items = nullptr) {
    skinned_dialog::DialogSkinDesc desc;
    desc.elements = elements;
    desc.moreWindows = windows;
    dlg = SkinnedDialog(desc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, rect, items);
    pelk::testing::Pump();
    return dlg;
  }

  // The windowless control of the skin window `skinName`, made in the
  // dialog's panel under `pxyId` (the text of the element that hosts it)
  // with control id `id`, placed by its element and drawn; null when it
  // could not be made or is not a Control.
  template <class Control = CQVSWndless>
  Control* MakeWndless(const wchar_t* skinName, const wchar_t* pxyId, UINT id) {
    CQVSWndless* made = nullptr;
    const int code = g_qvsWndMang.CreateWindowsLess(
        set, dlg, set ? set->FindWindowObj(skinName, L'-') : nullptr, pxyId, nullptr, id, nullptr, &made);
    EXPECT_EQ(code, QVS_OK);
    if (made == nullptr) return nullptr;
    if (control != nullptr && control->GetInstance() != nullptr)
      control->GetInstance()->AdjustCtrlPositions();
    pelk::testing::Pump();
    return dynamic_cast<Control*>(made);
  }

  // Lets the deferred work of the controls run: posted updates, then the
  // virtual clock moved past `ms` (the visible-range timers take 50 ms).
  static void Settle(DWORD ms = 60) {
    pelk::testing::Pump();
    pelk::testing::Advance(ms);
    pelk::testing::Pump();
  }

  HWND dlg = nullptr;
};

}  // namespace wndless_ctrls
