// CQVSEditCtrl: the engine's own text-entry window ("QVS_EDIT", control
// type 57). Its frame, background and scroll-bar parts come from its skin
// instance like any engine control; the text, the selection and the caret
// it draws itself. The text lives in a CQVSEditBuffer (lines, grouped undo)
// of which the control is a view, and the control answers the usual edit
// messages so that a host treats it like a standard edit box: single- and
// multi-line text, read-only, password and number modes, a prompt shown
// while the box is empty, clipboard text, keyboard and mouse selection and
// scrolling through the skin's own bars.
//
// Positions are (character, line) pairs: in a POINT x is the character and y
// the line.
//
// The operations are spread by job: edit_wnd.cpp (making the control, its
// buffer and skin), edit_wnd_text.cpp (text in and out, the prompt, the
// number filter), edit_wnd_msg.cpp (messages, focus), edit_wnd_draw.cpp
// (drawing), edit_wnd_measure.cpp (measuring, caret, invalidation),
// edit_wnd_scroll.cpp (scrolling), edit_wnd_caret.cpp (caret moves and
// the selection), edit_wnd_edit.cpp (typing, keys, deleting, undo),
// edit_wnd_clipboard.cpp (clipboard and edit commands) and
// edit_wnd_mouse.cpp (mouse selection and auto-scroll).
#pragma once

#include <memory>

#include "platform/ui/input.h"
#include "skin/edit/edit_buffer.h"
#include "skin/edit/edit_view.h"
#include "skin/toolkit/qv_string.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSEdit;
struct tagQVSCMDUI;

constexpr int QVS_TYPE_EDITCTRL = 57;

// The code an edit reports to its parent when Enter was pressed and the box
// does not take line breaks.
constexpr UINT QVS_EN_RETURN = 0x0FFF;

class CQVSEditCtrl : public CQVSCtrlBase, public CQVSEditView {
 public:
  explicit CQVSEditCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSEditCtrl() override;

  // Registers "QVS_EDIT" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_EDIT" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // --- overrides of the control base and the proxy ---
  int LoadSkinInstances(HDC dc) override;  // keeps the instance's edit element
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL IsFocusable() override { return TRUE; }
  int GetPxyTextLength() override;
  void OnInitSkin() override;
  int OnPxyDestroy() override;
  void OnPxyInstPropChanged(const wchar_t* property) override;
  int OnPxyCommand(UINT id, UINT code, HWND control) override;
  void OnPxyUpdateCmdUI(tagQVSCMDUI* record) override;
  int RequestRelayout(const tagQVSPXYACTION* record) override;
  void DrawContent(HDC memoryDC) override;
  BOOL OnPxySetCursor() override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  QVS_DECLARE_PXY_LBUTTON_OVERRIDES()
  LRESULT OnPxyRButtonDown(int x, int y) override;
  LRESULT OnPxyRButtonUp(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;
  void OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPxyChar(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyTimer(UINT offset) override;
  void PreInitSkin() override;
  BOOL OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_EDIT"; }
  int GetCtrlType() override { return QVS_TYPE_EDITCTRL; }
  void OnPxyScroll(int bar, int code, int value) override;
  // The bars follow the text, not a content size (edit_wnd_scroll.cpp).
  void OnPxyContentChanged(DWORD bits) override;

  // --- the buffer's view ---
  void UpdateView(CQVSEditView* source, CUpdateContext* context, DWORD code, int line) override;
  LRESULT SendCommandNotify(UINT code) override { return CQVSCtrlBase::SendCommandNotify(code); }
  void OnUndoGroupEnd(int /*action*/, const wchar_t* /*text*/) override {}
  BOOL IsMultiLine() override;

  // --- operations the control adds (derived edits, the combo box's among them, replace them) ---
  virtual void SetText(const wchar_t* text, BOOL notify);
  virtual COLORREF GetColor(int index);
  virtual void DrawSingleLine(HDC dc, const RECT& row, int line);
  virtual void DrawMargin(HDC dc, const RECT& row, int line);
  virtual void ResetView();
  virtual BOOL CanPaste();
  virtual BOOL PutToClipboard(const wchar_t* text);
  virtual BOOL GetFromClipboard(CQVString* text);
  virtual CQVSEditBuffer* CreateBuffer();
  virtual int OnGetTextLength();
  virtual int OnGetText(int size, wchar_t* buffer);

  // --- settings, read from the edit element whenever needed (edit_wnd.cpp) ---
  // The edit info the settings come from: the skin instance's edit
  // definition, or the skin's before the instances are loaded.
  CQVSEdit* GetEditElement() const;
  BOOL IsPassword();
  BOOL IsNumber();
  BOOL WantsReturn();
  BOOL IsTransparent();
  BOOL IsTextBkTransparent();
  wchar_t GetPasswordChar();
  int GetMarginLeft();
  int GetMarginRight();
  void SetMargins(int left, int right, DWORD which);  // EC_LEFTMARGIN 1, EC_RIGHTMARGIN 2
  CQVSEditBuffer* GetBuffer() const { return m_pBuffer; }
  void AttachBuffer();

  // --- text (edit_wnd_text.cpp) ---
  // The buffer's text; empty while the prompt is shown.
  void GetWholeText(CQVString* text);
  void GetSelectedText(POINT start, POINT end, CQVString* text);
  BOOL IsReadOnly();
  BOOL IsEditable() { return !IsReadOnly(); }
  // In number mode keeps only "+", "-", "." and the digits, in place.
  void FilterNumber(CQVString* text);
  int GetLineCount();
  int GetLineLength(int line);
  // Deletes the whole text (undo action 9) and clears the prompt mark.
  void DeleteAll(BOOL notify);
  BOOL IsPromptShown() const { return m_bPromptShown; }
  void UpdatePrompt();
  const CQVString& GetPromptText();

  // --- measuring, caret and invalidation (edit_wnd_measure.cpp) ---
  void CalcLineCharDim();
  // The font the text is measured and drawn with (the skin's "font").
  HFONT EditFont(HDC dc);
  int GetLineHeight();
  int GetCharWidth();
  int GetScreenLines();
  int GetScreenChars();
  // Pixels of `count` characters of a line from `first`, as drawn (tabs
  // expanded, masked in password mode); dc null: a screen DC with the font.
  int GetTextExtent(HDC dc, int line, int first, int count);
  int CharFromPixels(int line, int width, int first);
  // A point relative to the content rectangle's corner to a text position;
  // a text position to a point of the control (skin coordinates, the
  // content's corner included), 0 when it lies outside the content.
  POINT ClientToText(POINT point);
  BOOL TextToClient(POINT position, POINT* point);
  void UpdateCaret();
  void InvalidateLines(int firstLine, int lastLine);
  BOOL IsFocused() const { return m_bFocused; }

  // --- scrolling (edit_wnd_scroll.cpp) ---
  void EnsureVisible(POINT position);
  void ScrollToLine(int line);
  void ScrollToChar(int ch);
  void ScrollToTextEnd();
  void RecalcVertScrollBar(BOOL positionOnly);
  void RecalcHorzScrollBar(BOOL positionOnly);
  int GetTopLine() const { return m_nTopLine; }
  int GetFirstVisibleChar() const { return m_nFirstChar; }
  // The widest line in display columns, cached until forgotten.
  int GetMaxLineWidth();

  // --- caret and selection (edit_wnd_caret.cpp) ---
  void MoveLeft(BOOL extend);
  void MoveRight(BOOL extend);
  void MoveUp(BOOL extend);
  void MoveDown(BOOL extend);
  void SelectAll();
  void SetSelection(POINT start, POINT end);
  void GetSelection(POINT* start, POINT* end);
  BOOL HasSelection();
  BOOL IsInsideSelection(POINT position);
  POINT GetCaret() const { return m_ptCaret; }
  POINT GetAnchor() const { return m_ptAnchor; }
  // Sets the caret, remembers its display column, keeps it in view, updates it.
  void PlaceCaret(POINT position);
  POINT WordToLeft(POINT position);
  POINT WordToRight(POINT position);
  static BOOL IsWordChar(wchar_t ch);

  // --- editing (edit_wnd_edit.cpp) ---
  BOOL DeleteSelection();
  // WM_CLEAR and the clear command: the selection only, when editable.
  void ClearSelection();
  void OnEditDelete();
  void OnEditBackspace();
  void ReplaceSelection(const wchar_t* text);
  BOOL CanUndo();
  BOOL CanRedo();
  void Undo();
  void Redo();

  // --- clipboard and edit commands (edit_wnd_clipboard.cpp) ---
  BOOL CanCopy();
  BOOL CanCut();
  void Copy();
  void Cut();
  void Paste();

 protected:
  void NormalizeSelection();
  void DrawLineSegment(HDC dc, const RECT& clip, int line, POINT* origin);
  void DrawTextSegment(HDC dc, const RECT& clip, POINT* origin, int line, int first, int count, COLORREF text,
                       COLORREF background, BOOL opaque);
  // Display text of part of a line: tabs as spaces, or masked.
  void ExpandTabs(int line, int first, int count, CQVString* out);
  void ExpandMasked(int line, int first, int count, CQVString* out);
  // Ends a mouse selection: capture released, auto-scroll timer stopped.
  void EndMouseSelection();

  // --- helpers of the drawing, measuring and scrolling files ---
  // The content rectangle in skin coordinates (where DrawContent draws).
  RECT EditContentRect();
  // The top of a line's row, skin coordinates (single-line: the centred row).
  int RowTop(const RECT& content, int line);
  // Inserts text at (0,0) with action 0, recording (undo) or raw (the prompt).
  void InsertAtStart(const wchar_t* text, BOOL notify, BOOL record, POINT* end);
  // Whether a key (Shift, Ctrl) is held, from the key state of this thread.
  static bool KeyIsDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }
  // Leaves the buffer (it deletes itself when this was its last view).
  void LeaveBuffer();
  // Shows the prompt when the box is empty, unfocused and editable.
  void ShowPromptIfEmpty();
  // EM_GETLINE: at most the capacity in the buffer's first word, no terminator.
  int OnGetLine(int line, wchar_t* buffer);

  // --- caret, editing, clipboard and mouse helpers (edit_wnd_caret.cpp,
  // edit_wnd_edit.cpp, edit_wnd_clipboard.cpp, edit_wnd_mouse.cpp) ---
  // A mouse selection ends when another window takes the mouse.
  BOOL OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The enable states of the edit commands (the "edit" menu asks its owner here).
  int QueryCmdUI(tagQVSCMDUI* record) override;
  BOOL EditCommandState(UINT id, BOOL* enabled);
  // The nearest position inside the text.
  POINT ClampToText(POINT position);
  int CaretColumnAt(POINT position);
  POINT EndOfText();
  // The start of the line after `line`, or the end of the text on the last line.
  POINT StartOfNextLine(int line);
  // Caret, anchor and an empty selection at the position; the caret placed.
  void CollapseTo(POINT position);
  void FinishMove(BOOL extend, BOOL keepColumn);
  void MoveVertically(int step, BOOL extend);
  // Whether this control is still the live proxy of that id and keeps its
  // buffer (a parent told of a change may destroy the window).
  BOOL IsAlive(UINT proxyId);
  void RemovePrompt();
  BOOL DeleteRange(POINT start, POINT end, int action);
  // Inserts with notification; caret, anchor and an empty selection after it.
  BOOL InsertAtCaret(const wchar_t* text, int action);
  // Ctrl with A, C, V, X, Y or Z, and the same edit commands from menus.
  void RunEditCommand(wchar_t key);
  void StepHistory(BOOL forward);
  BOOL PutSelectionToClipboard();
  POINT ContentPointOf(int x, int y);
  POINT TextAtPointer(POINT content);
  void SelectLines(int anchorLine, int pointerLine);
  void SelectWords(POINT anchor, POINT pointer);
  void ExtendMouseSelection(POINT content);
  void BeginMouseSelection();
  void AutoScroll();

  CQVSEdit* m_pEditElement = nullptr;
  BOOL m_bPromptShown = FALSE;
  int m_nTabSize = 4;
  int m_nLineHeight = -1;
  int m_nCharWidth = -1;
  int m_nScreenLines = -1;
  int m_nScreenChars = -1;
  int m_nCaretColumn = -1;
  BOOL m_bFocused = FALSE;
  POINT m_ptAnchor{};
  POINT m_ptSelStart{};
  POINT m_ptSelEnd{};
  POINT m_ptDrawSelStart{};  // the selection ordered start before end
  POINT m_ptDrawSelEnd{};
  POINT m_ptCaret{};
  BOOL m_bMouseSelecting = FALSE;
  BOOL m_bWordSelection = FALSE;
  BOOL m_bLineSelection = FALSE;
  UINT m_nAutoScrollTimer = 0;  // user timer offset of a mouse selection's auto-scroll
  int m_nTopLine = 0;
  int m_nFirstChar = 0;
  int m_nLastFirstChar = -1;
  int m_nMaxLineWidth = -1;
  CQVString m_strPromptSource;
  CQVString m_strPromptText;
  CQVSEditBuffer* m_pBuffer = nullptr;
};
