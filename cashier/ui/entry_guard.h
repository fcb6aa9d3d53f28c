// What a cashier enters into a number field is taken or refused whole.
//
// An entry is the characters typed one after another with nothing else
// between (a scanner's code is one), or one other change: a paste, a
// deletion, a text the program writes. The field's owner checks the field's
// text on each change (EN_CHANGE) and refuses what it cannot hold; the guard
// then puts the field back as it was when the entry began, all its text
// selected, and the reason stands in the floating message until the next key.
// The rest of a refused typed entry, its characters and the Enter a scanner
// ends it with, is dropped: the digits before the refused one never stay
// behind as a count or an amount nobody typed. Any other key, a click on the
// field, the focus moving or a character after a pause ends the refused entry.
#pragma once

#include "platform/ui/windows_ui.h"
#include "platform/win/cstring.h"

class CEntryGuard {
 public:
  CEntryGuard() = default;
  ~CEntryGuard();
  CEntryGuard(const CEntryGuard&) = delete;
  CEntryGuard& operator=(const CEntryGuard&) = delete;

  // Follows the edit's input until the edit is destroyed. One guard per edit.
  BOOL Attach(HWND edit);
  // The owner refuses the field's text (from its EN_CHANGE): the field is put
  // back once the edit has finished with the key or paste that made it, and
  // told to its owner again (EN_CHANGE) so that the owner takes the old text.
  void Refuse(LPCWSTR why);
  // Enter pressed in the field: TRUE when it ends a refused entry and must do
  // nothing more (the owner's pre-filter asks before the dialog sees it).
  BOOL TakeEnter();

  HWND GetEdit() const { return m_hEdit; }

 private:
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // To the edit's own procedure; a refusal made meanwhile is carried out after it.
  LRESULT Pass(UINT message, WPARAM wParam, LPARAM lParam);
  // A new entry begins: the text it starts from is remembered.
  void Begin();
  // A character while a refused typed entry is dropped: TRUE when it comes
  // without a pause and belongs to that entry, else the entry is over.
  BOOL GoesOnWithRefusedRun();
  void PutBack();
  void HideMessage();
  void Detach();

  HWND m_hEdit = nullptr;
  WNDPROC m_pfnPrevious = nullptr;
  CString m_strHeld;           // the text as the current entry began
  CString m_strWhy;            // why the entry was refused
  BOOL m_bRefused = FALSE;     // a refusal waits for the edit to finish
  CString m_strShown;          // the refusal standing in the floating message
  BOOL m_bTyping = FALSE;      // a typed entry runs: the next character goes on with it
  BOOL m_bDropping = FALSE;    // the rest of a refused typed entry is dropped
  LONG m_lLastInput = 0;       // time of the last key or character typed
  LONG m_lLastDropped = 0;     // time of the refused entry's last key
  BOOL m_bKeyForChar = FALSE;  // a typing key was handled: its character is next
  BOOL m_bPuttingBack = FALSE;
  int m_nDepth = 0;  // messages of the edit being handled
};
