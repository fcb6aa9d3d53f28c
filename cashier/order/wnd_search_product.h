// The product search panel: a borderless pop-up under the order view's
// product code edit listing the products whose name, long name, bar code or
// code contains the typed text. The search runs on a worker thread of the
// panel; the results come back to the panel as WM_SEARCH_RESULTS.
#pragma once

#include <vector>

#include "foundation/log/qv_lock.h"
#include "foundation/ui/float_panel.h"
#include "platform/win/cstring.h"

class COrderLineActions;

class CWndSearchProduct : public CWndFloatPanel {
  DECLARE_DYNAMIC(CWndSearchProduct)

 public:
  // Thread messages of the worker, and the panel's results message.
  static constexpr UINT WM_SEARCH_EXIT = WM_USER + 100;
  static constexpr UINT WM_SEARCH_TEXT = WM_USER + 105;  // wParam: the text, a std::wstring the message holds
  static constexpr UINT WM_SEARCH_RESULTS = WM_USER + 106;
  static constexpr int kMaxResults = 100;
  static constexpr int kMaxName = 64;

  CWndSearchProduct();
  ~CWndSearchProduct() override;

  // Posts a copy of the text to the worker; an empty text empties the list
  // instead.
  void PostSearch(LPCWSTR text);
  // Up, Down and Enter while the panel is shown; TRUE when the key was taken.
  BOOL HandleKey(UINT vk);
  // The view a chosen result is added to; none: a choice only hides the panel.
  void SetOrderView(COrderLineActions* view) { m_pOrderView = view; }

  // For the view and tests: the results shown, and the selected one (-1 none).
  int GetResultCount();
  UINT GetResultProductId(int index);
  CString GetResultName(int index);
  int GetSelectedIndex() const { return m_nSelected; }
  BOOL IsSearchThreadRunning() const { return m_hThread != nullptr; }
  // The list shows the answer to the last text posted.
  BOOL IsSearchAnswered() const { return m_nShownSeq == m_nRequestSeq; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  DWORD StartSearchThread();
  static DWORD WINAPI DoSearch(LPVOID param);
  // Adds the product of a result to the order view.
  void AddResult(int index);

  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnNcDestroy();
  afx_msg LRESULT OnSearchResults(WPARAM wParam, LPARAM lParam);
  afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnListSelChanged(NMHDR* pNotify, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  struct Result {
    UINT productId = 0;
    wchar_t name[kMaxName + 1] = {};
  };
  void* m_hList = nullptr;                    // the skin handle of list 1013
  COrderLineActions* m_pOrderView = nullptr;  // the view that holds the panel
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  CQVLock m_lock;  // the results, written by the worker, read on the GUI thread
  Result m_results[kMaxResults];
  int m_nResults = 0;
  UINT m_nResultSeq = 0;  // the request the results answer (under the lock)
  int m_nSelected = -1;

  // Worker side.
  void StopSearchThread();
  void SearchProducts(LPCWSTR text, UINT seq);
  HANDLE m_hQueueReady = nullptr;  // set once the worker has its message queue

  // GUI side: every request is numbered, and the list remembers which one it shows.
  void ShowResults(const Result* results, int count, BOOL searched);
  int IndexOfItem(void* item) const;
  void EnterSelected();
  std::vector<Result> m_shown;
  UINT m_nRequestSeq = 0;
  UINT m_nShownSeq = 0;
  BOOL m_bEnterPending = FALSE;  // Enter came before the results of the current text
};
