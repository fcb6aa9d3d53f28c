// CQVSComboBox: the engine's own combo box window ("QVS_COMBOBOX", control
// type 52). It is made of two further engine windows: an edit part
// (CQVSComboBoxEdit, a child with control id 1001; none when the skin's
// "combotype" is "dropdownlist") and a drop-down list (CQVSComboListBox, a
// hidden top-level tool window shown below the box while it is open). The
// combo box answers the combo-box messages (CB_*) through its list, follows
// the codes its parts send it and tells its parent with the CBN_* codes.
//
// The operations are spread by job: combobox_wnd.cpp (making and destroying the
// parts, focus, keys, the mouse), combobox_wnd_messages.cpp (the CB_* messages,
// selecting by index and by text) and combobox_wnd_drop.cpp (opening, placing and
// closing the drop-down, the codes of the parts).
#pragma once

#include <memory>

#include "platform/ui/controls/combobox.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSComboBoxEdit;
class CQVSComboListBox;
class CQVSComboboxInfoData;

// The control id of the edit part and the codes the parts send the combo box
// beyond the standard ones.
constexpr UINT QVS_COMBO_EDIT_ID = 1001;
constexpr UINT QVS_CBEN_UP = 100;                // the edit part: Up was pressed
constexpr UINT QVS_CBEN_DOWN = 101;              // the edit part: Down was pressed
constexpr UINT QVS_CBEN_SETFOCUS = 102;          // the edit part gained the engine's focus
constexpr UINT QVS_CBEN_KILLFOCUS = 103;         // the edit part lost it
constexpr UINT QVS_CBLN_SELENDOK = 100;          // the list: the selection ended with OK
constexpr UINT QVS_CBLN_ITEMCLICK = 101;         // the list: an item was clicked
constexpr UINT QVS_CBLN_SCROLLBARCHANGED = 102;  // the list: its scroll bars changed
// The state bit of the combo box while its drop-down is shown.
constexpr DWORD QVS_COMBO_STATE_DROPPED = 0x100;

class CQVSComboBox : public CQVSCtrlBase {
 public:
  explicit CQVSComboBox(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSComboBox() override;

  // Registers "QVS_COMBOBOX" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_COMBOBOX" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_COMBOBOX"; }
  int GetCtrlType() override { return QVS_TYPE_COMBOBOX; }

  // --- the window (combobox_wnd.cpp, combobox_wnd_messages.cpp) ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL IsFocusable() override { return TRUE; }
  BOOL HasPxyFocus() override;
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void OnInitSkin() override;
  int OnPxyDestroy() override;
  int OnPxyCommand(UINT id, UINT code, HWND control) override;
  void GetPxyStateBits(DWORD* bits) override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;
  void OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // --- selecting (combobox_wnd_messages.cpp) ---
  // Selects the item at the index and takes its text; the list's answer (0).
  // Any other index clears the text and answers -1.
  LRESULT CBSetCurSel(int index);
  // Selects the first item from `start` (wrapping) whose text contains the
  // text and takes the text; its index, or -1 (logged when not found).
  LRESULT CBSelectString(const wchar_t* text, int start);

  // --- the drop-down (combobox_wnd_drop.cpp) ---
  void ShowDropList(BOOL show);
  // Places the shown list below the box, sized by the skin or its content.
  void PositionDropList();
  BOOL IsDropped();

  CQVSComboBoxEdit* GetEditPart() const { return m_pEdit.get(); }
  CQVSComboListBox* GetDropList() const { return m_pList.get(); }

 private:
  // The combo data of the skin (null without one).
  CQVSComboboxInfoData* ComboInfo();
  // Makes the edit part and the list from the skin's descriptions.
  void CreateParts();
  // Destroys a part's window and its object.
  template <typename Part>
  void DestroyPart(std::unique_ptr<Part>* part);
  // The CB_* messages that read and write the list's items; FALSE for others.
  BOOL OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
  // The codes of the edit part and of the list; 1 when handled.
  int OnEditCode(UINT code);
  int OnListCode(UINT code, UINT id, HWND from);
  // The selected item's text taken as the combo box's and the edit part's text.
  void TakeSelectedText();
  // Redraws the whole combo box.
  void Redraw();

  // The edit part and the drop-down list: child windows the combo box owns.
  std::unique_ptr<CQVSComboBoxEdit> m_pEdit;
  std::unique_ptr<CQVSComboListBox> m_pList;
};
