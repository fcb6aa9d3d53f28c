/*
 * Passes notices from other threads to the wizard's window through one locked queue. Open lets
 * Post accept notices, Take empties the queue, and Close or a failed wake-up shuts it again.
 */
#include "cashier/wizard/wizard_mailbox.h"

void CWizardMailbox::Open(HWND hwnd) {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_hwnd = hwnd;
}

void CWizardMailbox::Close() {
  // Declared before the guard and so destroyed after it: the notices are freed once the mutex is
  // released.
  std::deque<std::unique_ptr<WizardNotice>> dropped;
  std::lock_guard<std::mutex> guard(m_mutex);
  m_hwnd = nullptr;
  dropped.swap(m_notices);
}

bool CWizardMailbox::Post(std::unique_ptr<WizardNotice> notice) {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_hwnd == nullptr) return false;
  m_notices.push_back(std::move(notice));
  // One wake-up carries every notice queued until the window takes them.
  if (m_notices.size() == 1 && !::PostMessageW(m_hwnd, WM_WIZARD_NOTICE, 0, 0)) {
    m_notices.clear();  // the window is gone
    m_hwnd = nullptr;
    return false;
  }
  return true;
}

std::deque<std::unique_ptr<WizardNotice>> CWizardMailbox::Take() {
  std::deque<std::unique_ptr<WizardNotice>> taken;
  std::lock_guard<std::mutex> guard(m_mutex);
  // The queue is left empty, so the next Post brings its size to 1 and wakes the window again.
  taken.swap(m_notices);
  return taken;
}
