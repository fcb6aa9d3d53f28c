#include "cashier/managers/matrix_ecim.h"

// PLACEHOLDER: received messages.
DWORD CMatrixEcim::MTX_ONLINE_RECV_CHAT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_RECV_FILE(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_RECV_SYSTEM_MESSAGE(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_RECV_RECEIPT(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_LIST_OFFLINE_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_QUIT_GROUP_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_GET_GROUP_ANS(CEventData*) { return 0; }
DWORD CMatrixEcim::MTX_ONLINE_GROUP_CHANGE_NTF(CEventData*) { return 0; }
DWORD CMatrixEcim::_MTX_INIT_RECV_CHAT_FROM_TO(CChatMessage&) { return 0; }
DWORD CMatrixEcim::_MTX_UPDATE_GROUP_INFO(CEventData*) { return 0; }
DWORD CMatrixEcim::StoreReceived(int, const std::shared_ptr<tagECEVENT>&) { return 0; }
void CMatrixEcim::RetryPending() {}
