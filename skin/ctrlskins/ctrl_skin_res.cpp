// The control info's resources: its font, command and cursor, each resolved
// from its name on first use and cached until the name is written again.
#include "platform/win/codepage.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_values.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/skin_log.h"

CQVSResFont* CQVSCtrl::GetFontRes() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwFontId == 0 && !m_strFont.IsEmpty()) {
    // The font of the system's ANSI code page first, then the plain name.
    m_dwFontId = m_pSet->FindFontId(m_strFont, static_cast<int>(GetACP()));
    if (m_dwFontId == 0) m_dwFontId = m_pSet->FindFontId(m_strFont, 0);
  }
  return m_dwFontId ? dynamic_cast<CQVSResFont*>(m_pSet->FindObject(m_dwFontId)) : nullptr;
}

CQVSResCmd* CQVSCtrl::GetCmd() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwCtlCmdId == 0 && !m_strCtlCommand.IsEmpty()) m_dwCtlCmdId = m_pSet->FindCmdId(m_strCtlCommand);
  return m_dwCtlCmdId ? dynamic_cast<CQVSResCmd*>(m_pSet->FindObject(m_dwCtlCmdId)) : nullptr;
}

int CQVSCtrl::GetCmdId() {
  if (m_dwCtlCmdId == 0 && !m_strCtlCommand.IsEmpty() && m_pSet != nullptr) {
    m_dwCtlCmdId = m_pSet->FindCmdId(m_strCtlCommand);
    // Not cached, so a command that names no resource is reported on every call.
    if (m_dwCtlCmdId == 0)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrl::GetCmdId", __LINE__,
                     L"ctrl command not find: name=%s,command=%s\n", m_strName.GetString(),
                     m_strCtlCommand.GetString());
  }
  if (CQVSResCmd* command = GetCmd()) return command->m_nCode;
  return QvsLeadingInt(m_strCtlCommand);
}

CQVSResCursor* CQVSCtrl::GetCursorRes() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwCtlCursorId == 0 && m_strCtlCursor.GetString()[0] == L'#')
    m_dwCtlCursorId = m_pSet->FindCursorId(m_strCtlCursor);
  return m_dwCtlCursorId ? dynamic_cast<CQVSResCursor*>(m_pSet->FindObject(m_dwCtlCursorId)) : nullptr;
}

HCURSOR CQVSCtrl::GetCursor() {
  if (m_nSysCursor < 0) {
    if (m_strCtlCursor.IsEmpty()) return nullptr;
    if (CQVSResCursor* res = GetCursorRes()) return res->GetCursor();
    m_nSysCursor = QvsGetSysCursorIndex(m_strCtlCursor);
  }
  return QvsGetSysCursor(m_nSysCursor);
}
