/*
 * Interrupts a waiting curl_multi_poll from another thread; one mutex guards the shared handle
 * pointer.
 */
#include "transfer/curl_wake.h"

#include <curl/curl.h>

void CCurlWake::Wake() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_pMulti) curl_multi_wakeup(m_pMulti);
}

void CCurlWake::Attach(CURLM* multi) {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_pMulti = multi;
}
