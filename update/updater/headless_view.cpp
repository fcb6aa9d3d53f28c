/*
 * Implements the updater's view without a window. Each caption, status, bar and message box
 * becomes one line of text, which goes to the log and, if the environment names a file, is
 * appended there as well. Answers to message boxes come from a comma-separated list read at
 * construction and used up in order.
 */
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/log/qvlog.h"
#include "platform/win/codepage.h"
#include "update/updater/update_view.h"

namespace {

class CHeadlessView final : public IUpdateView {
 public:
  CHeadlessView() {
    if (const char* log = std::getenv("PELK_UPDATE_VIEW_LOG"); log != nullptr && *log != '\0') m_log = log;
    if (const char* answers = std::getenv("PELK_UPDATE_VIEW_ANSWERS")) {
      std::stringstream in(answers);
      for (std::string a; std::getline(in, a, ',');) m_answers.push_back(a);
    }
  }

  void SetCaption(LPCWSTR text) override { Show(L"caption=" + std::wstring(text)); }
  void SetStatusText(LPCWSTR text) override { Show(L"status=" + std::wstring(text)); }
  void SetItemBar(int min, int max, int pos) override { Show(Bar(L"item", min, max, pos)); }
  void SetStepBar(int min, int max, int pos) override { Show(Bar(L"step", min, max, pos)); }

  int MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) override {
    // Once the list is used up the answer stays "cancel", so a caller that asks again after each
    // retry comes to an end.
    std::string answer = "cancel";
    {
      // The lock ends with this block because Show takes the same mutex, which is not recursive.
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_next < m_answers.size()) answer = m_answers[m_next++];
    }
    int id = IDCANCEL;
    // The low four bits of type give the button set. An answer the box has no button for, such as
    // "ok" with MB_RETRYCANCEL, leaves IDCANCEL.
    if (answer == "ok" && (type & 0xF) != MB_RETRYCANCEL) id = IDOK;
    if (answer == "retry" && (type & 0xF) == MB_RETRYCANCEL) id = IDRETRY;
    const wchar_t* name = id == IDOK ? L"ok" : id == IDRETRY ? L"retry" : L"cancel";
    Show(L"msgbox=" + std::wstring(text) + L"|" + caption + L"|" + name);
    return id;
  }

 private:
  static std::wstring Bar(const wchar_t* which, int min, int max, int pos) {
    return std::wstring(which) + L"=" + std::to_wstring(min) + L"," + std::to_wstring(max) + L"," +
           std::to_wstring(pos);
  }

  void Show(const std::wstring& line) {
    __LogOutputT('i', L"update", L"CHeadlessView", this, "CHeadlessView::Show", __LINE__, L"%s",
                 line.c_str());
    if (m_log.empty()) return;
    // The work thread's message boxes and the dialog thread's status lines can arrive here
    // together.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FILE* f = std::fopen(m_log.c_str(), "a")) {
      std::string text = win::ToUtf8(line);
      // Message texts may hold "\r\n"; spaces keep each record on one line.
      for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
      std::fprintf(f, "%s\n", text.c_str());
      std::fclose(f);
    }
  }

  std::mutex m_mutex;
  std::string m_log;
  std::vector<std::string> m_answers;
  size_t m_next = 0;
};

}  // namespace

std::unique_ptr<IUpdateView> CreateHeadlessView() { return std::make_unique<CHeadlessView>(); }
