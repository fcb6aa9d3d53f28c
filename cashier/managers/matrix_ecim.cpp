#include "cashier/managers/matrix_ecim.h"

// PLACEHOLDER: the table and the connection's cells.
CMatrixEcim::CMatrixEcim() : CMatrix(ECIM_STATUS_COUNT, ECIM_EVENT_COUNT) {}
CMatrixEcim::~CMatrixEcim() = default;
DWORD CMatrixEcim::Initialize() { return 0; }
DWORD CMatrixEcim::MTX_OFFLINE_LOGIN(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_OFFLINE_LOGIN_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ALL_CONNECT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_LI_DISCONNECT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_LI_LOGIN_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_LO_DISCONNECT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_LO_LOGOUT_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_DISCONNECT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_LOGOUT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_FORCE_LOGOUT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_ADD_CONTACT_REQ(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_LOG_ONLY(CEventData*) { return 0; }
DWORD CMatrixEcim::_MTX_ON_LOGIN_ANS(const tagECLOGINANS&) { return 0; }
