/*
 * Turns a task's parameters into one XML text and back. The writer collects name and text pairs
 * and renders them together; the reader parses the text in its constructor, copies the children
 * into a list and serves typed reads from it through a moving index. A failed required read sticks
 * in m_dwResult and makes later reads return false at once, so a caller can read everything and
 * check the result at the end.
 */
#include "sync/calls/task_params.h"

#include <cwchar>

#include "foundation/framework/result_codes.h"
#include "platform/xml/markup.h"
#include "sync/calls/sync_log.h"

void CTaskParamWriter::Add(LPCWSTR name, LPCWSTR value) { m_params.emplace_back(name, value ? value : L""); }

void CTaskParamWriter::Add(LPCWSTR name, UINT value) {
  CString text;
  text.Format(L"%u", value);
  m_params.emplace_back(name, text);
}

void CTaskParamWriter::Add(LPCWSTR name, int value) {
  CString text;
  text.Format(L"%d", value);
  m_params.emplace_back(name, text);
}

void CTaskParamWriter::Add(LPCWSTR name, ULONGLONG value) {
  CString text;
  text.Format(L"%I64u", value);
  m_params.emplace_back(name, text);
}

CString CTaskParamWriter::GetText() const {
  CMarkup xml;
  xml.AddElem(L"xml");
  for (const auto& param : m_params) xml.AddChildElem(param.first, param.second);
  return xml.GetDoc();
}

CTaskParamReader::CTaskParamReader(LPCWSTR text, UINT taskId) : m_nTaskId(taskId) {
  CMarkup xml;
  // IntoElem steps below the root, so that the FindElem loop walks its children.
  if (!text || !xml.SetDoc(text) || !xml.FindElem(L"xml") || !xml.IntoElem()) {
    SYNC_LOG('e', L"CSyncTask", "CSyncTask::LoadTaskData", L"[%u]<xml> not find", m_nTaskId);
    m_dwResult = RESULT_BAD_TASK_DATA;
    return;
  }
  while (xml.FindElem()) m_children.emplace_back(xml.GetTagName(), xml.GetData());
}

void CTaskParamReader::Missing(LPCWSTR name) {
  if (m_dwResult == RESULT_OK)
    SYNC_LOG('e', L"CSyncTask", "CSyncTask::LoadTaskData", L"[%u]%s not find", m_nTaskId, name);
  m_dwResult = RESULT_BAD_TASK_DATA;
}

// Skips elements nobody asked for but cannot go back: with children a, b, c, reading c leaves
// m_nNext at 3, and a plain read of a then fails.
bool CTaskParamReader::Read(LPCWSTR name, CString& value) {
  if (m_dwResult != RESULT_OK) return false;
  // Forward from the last element read, as a cursor finds them.
  for (size_t i = m_nNext; i < m_children.size(); ++i) {
    if (m_children[i].first != name) continue;
    value = m_children[i].second;
    m_nNext = i + 1;
    return true;
  }
  Missing(name);
  return false;
}

bool CTaskParamReader::Read(LPCWSTR name, UINT& value) {
  CString text;
  if (!Read(name, text)) return false;
  // Empty or non-numeric text gives 0 and still counts as read.
  value = static_cast<UINT>(std::wcstoul(text, nullptr, 10));
  return true;
}

bool CTaskParamReader::Read(LPCWSTR name, int& value) {
  CString text;
  if (!Read(name, text)) return false;
  value = static_cast<int>(std::wcstol(text, nullptr, 10));
  return true;
}

bool CTaskParamReader::Read(LPCWSTR name, ULONGLONG& value) {
  CString text;
  if (!Read(name, text)) return false;
  value = std::wcstoull(text, nullptr, 10);
  return true;
}
