// A small control over the control window base, as a list box would be: rows
// of a fixed height under a realtime layout at the root of its content. The
// control draws only its visible rows ("row N"), reading the scroll origin
// and position as the content hooks give them. Shared by the tests and the
// scrolling benchmark; knows nothing of either.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/ctrlbase/ctrl_base.h"

namespace ctrl_base_rows {

constexpr const wchar_t* kRowsClass = L"QVS_TESTROWS";

// The skin of the control: a list box window "rows" with the given property
// attributes and both bar parts, drawn by the scroll-bar skin "sb" (17 pixels).
inline std::string RowsSkinWindows(const std::string& property) {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  return "<window name=\"rows\" type=\"listbox\"><property bkcolor=\"RGB(255,255,255)\" " + property + "/>" +
         part("hscroll") + part("vscroll") +
         "</window><window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

class RowsCtrl : public CQVSCtrlBase {
 public:
  explicit RowsCtrl(CQVSSet* set) : CQVSCtrlBase(set, nullptr, FALSE) {}

  const wchar_t* GetWindowClassName() override { return kRowsClass; }
  int GetCtrlType() override { return QVS_TYPE_LISTBOX; }

  // The content: `rows` rows of `rowHeight` pixels, `width` wide.
  void SetRows(int rows, int rowHeight, int width) {
    m_rows = rows;
    m_rowHeight = std::max(1, rowHeight);
    m_width = width;
    if (m_layout == nullptr) return;
    CQVSDrawElement* def = m_layout->GetDefinition();
    def->PutPropText(L"width", std::to_wstring(m_width).c_str(), L"API", nullptr);
    def->PutPropText(L"height", std::to_wstring(m_rows * m_rowHeight).c_str(), L"API", nullptr);
    if (m_pInstance) m_pInstance->RequestRealize(m_layout, TRUE);
    QueueUpdate(nullptr, FALSE, FALSE);
  }
  void SetLineStep(int step) { m_lineStep = step; }

  void OnInitSkin() override {
    CQVSCtrlBase::OnInitSkin();
    Bar(0).nLineStep = Bar(1).nLineStep = m_lineStep;
    if (m_pInstance == nullptr || m_layout != nullptr) return;
    // The layout takes a copy of this definition and deletes it with itself.
    auto* def = new CQVSDrawElementLineLearLayout(0, GetSkinSet());
    def->SetIdText(L"rows");
    def->PutPropText(L"left", L"0", L"API", nullptr);
    def->PutPropText(L"top", L"0", L"API", nullptr);
    def->PutPropText(L"width", std::to_wstring(m_width).c_str(), L"API", nullptr);
    def->PutPropText(L"height", std::to_wstring(m_rows * m_rowHeight).c_str(), L"API", nullptr);
    auto layout = std::make_unique<CQVSCtrlRealtimeLayout>(def, GetSkinCtrl(), m_pInstance,
                                                           std::unique_ptr<CQVSObject>(def));
    m_layout = layout.get();
    m_pInstance->AddChildInstance(std::move(layout), nullptr, TRUE);
    SetContentInstance(m_layout);
  }
  int FreeSkinInst() override {
    m_layout = nullptr;  // goes with the tree
    return CQVSCtrlBase::FreeSkinInst();
  }

  // The visible rows only: the visible rectangle in content coordinates.
  void DrawContentItems(HDC dc) override {
    POINT top{m_rcVisible.left, m_rcVisible.top}, bottom{m_rcVisible.right, m_rcVisible.bottom};
    ClientToContentPoint(&top);
    ClientToContentPoint(&bottom);
    const int first = std::max(0, top.y / m_rowHeight);
    const int last = std::min(m_rows, (bottom.y + m_rowHeight - 1) / m_rowHeight);
    for (int row = first; row < last; ++row) {
      const std::wstring text = L"row " + std::to_wstring(row);
      ExtTextOutW(dc, 4, row * m_rowHeight + 4, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                  nullptr);
    }
    ++drawn;
  }
  // The rows move with the position: the content is drawn again.
  void ScrollPosition(int bar, int code, int position) override {
    CQVSCtrlBase::ScrollPosition(bar, code, position);
    QueueUpdate(nullptr, FALSE, FALSE);
  }
  void DoLayout() override { ++layouts; }
  BOOL OnPxyKeyDown(WPARAM key, LPARAM, LRESULT*) override {
    keys.push_back(static_cast<int>(key));
    flagsAtKey = GetFlags();
    return TRUE;
  }

  int drawn = 0;
  int layouts = 0;
  std::vector<int> keys;
  DWORD flagsAtKey = 0;

 private:
  int m_rows = 0;
  int m_rowHeight = 26;
  int m_width = 100;
  int m_lineStep = 1;
  CQVSCtrlRealtimeLayout* m_layout = nullptr;
};

}  // namespace ctrl_base_rows
