// The task file: the task's state in XML beside its local file, so that an
// unfinished task can be restored after a restart.
#include <stdlib.h>

#include "platform/xml/markup.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_paths.h"
#include "transfer/qvft/qvft_task.h"
#include "transfer/qvft/qvft_xml.h"

namespace {

// Looks a child up from the start of the current element's children, because FindChildElem
// searches on from the last child position; without the reset, reading fields in another order
// than they were written would miss them. A child that is absent reads as empty text.
std::string Child(CMarkupA& doc, const char* name) {
  doc.ResetChildPos();
  return doc.FindChildElem(name) ? doc.GetChildData() : std::string();
}

// An absent child or text without leading digits gives 0, so a task file that lacks a number still
// loads.
int64_t ChildInt64(CMarkupA& doc, const char* name) { return strtoll(Child(doc, name).c_str(), nullptr, 10); }

}  // namespace

// The path is made only once: with folder "/w" and guid "g1" it is "/w/g1.wqt", while a task that
// came from LoadTaskFile is written back to the file it was read from. Transfer state, attempt
// count and temporary path are not stored.
uint32_t CFileTransferTask::SaveTaskFile() {
  if (m_strTaskFilePath.empty()) m_strTaskFilePath = m_strFolderPath + "/" + m_strGuid + ".wqt";
  CMarkupA doc;
  QvftNewTopLevel(doc);
  doc.AddElem("task");
  doc.SetAttrib("guid", m_strGuid.c_str());
  doc.SetAttrib("kind", m_strKind.c_str());
  // The address may carry an access token: the file keeps it masked (cloud
  // tasks build their address again at every attempt).
  doc.AddChildElem("url", QvftMaskUrl(m_strUrl).c_str());
  doc.AddChildElem("priority", std::to_string(m_nPriority).c_str());
  // Stores the masked flag bit itself, not necessarily 1, which is why loading tests for non-zero.
  // The other flags are not kept.
  doc.AddChildElem("manual", std::to_string(m_nFlags & WQ_FLAG_MANUAL).c_str());
  doc.AddChildElem("isUpload", std::to_string(m_bIsUpload).c_str());
  doc.AddChildElem("protocol", m_strProtocol.c_str());
  doc.AddChildElem("user", m_strUser.c_str());
  doc.AddChildElem("password", m_strPassword.c_str());
  doc.AddChildElem("mime", m_strMime.c_str());
  doc.AddChildElem("fileName", m_strFileName.c_str());
  doc.AddChildElem("folderPath", m_strFolderPath.c_str());
  doc.AddChildElem("filePath", m_strFilePath.c_str());
  doc.AddChildElem("fileSize", std::to_string(m_nFileSize).c_str());
  doc.AddChildElem("currentSize", std::to_string(m_nCurrentSize).c_str());
  doc.AddChildElem("result", std::to_string(m_nResult).c_str());
  doc.AddChildElem("error", m_strError.c_str());
  // Runs while "task" is still the current element, so children the subclass adds join the ones
  // above.
  SaveTaskData(doc);
  // The file holds the FTP password: owner-only.
  if (!QvftWriteFilePrivate(m_strTaskFilePath, QvftTopLevelText(doc))) {
    QVFT_LOG('e', "CFileTransferTask", "CFileTransferTask::SaveTaskFile", "fail save task file:%s",
             m_strTaskFilePath.c_str());
    return WQ_E_SAVE;
  }
  return 0;
}

// Fills this task from the file and remembers the path for later saves. A file that is missing or
// cannot be parsed leaves an empty wrapper, so the search for "task" fails and the other fields
// keep their values.
uint32_t CFileTransferTask::LoadTaskFile(const char* path) {
  m_strTaskFilePath = path != nullptr ? path : "";
  CMarkupA doc;
  QvftReadTopLevel(m_strTaskFilePath, doc);
  if (!doc.FindElem("task")) return WQ_E_BAD_DATA;
  m_strGuid = doc.GetAttrib("guid");
  m_strKind = doc.GetAttrib("kind");
  m_strUrl = Child(doc, "url");
  m_nPriority = static_cast<int32_t>(ChildInt64(doc, "priority"));
  // Only the manual bit is changed either way; other bits already in m_nFlags stay.
  if (ChildInt64(doc, "manual") != 0)
    m_nFlags |= WQ_FLAG_MANUAL;
  else
    m_nFlags &= ~static_cast<uint32_t>(WQ_FLAG_MANUAL);
  m_bIsUpload = static_cast<int32_t>(ChildInt64(doc, "isUpload"));
  m_strProtocol = Child(doc, "protocol");
  m_strUser = Child(doc, "user");
  m_strPassword = Child(doc, "password");
  m_strMime = Child(doc, "mime");
  m_strFileName = Child(doc, "fileName");
  m_strFolderPath = Child(doc, "folderPath");
  m_strFilePath = Child(doc, "filePath");
  m_nFileSize = ChildInt64(doc, "fileSize");
  m_nCurrentSize = ChildInt64(doc, "currentSize");
  m_nResult = static_cast<uint32_t>(ChildInt64(doc, "result"));
  m_strError = Child(doc, "error");
  // Comes last, so a subclass can rely on the common fields being filled in.
  LoadTaskData(doc);
  return 0;
}
