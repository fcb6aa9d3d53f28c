#include "cashier/managers/matrix_order.h"

#include <new>

// PLACEHOLDER: the online-order manager's matrix.
CEventData* CEventDataOrder::Clone() const { return new (std::nothrow) CEventDataOrder(*this); }
CMatrixOrder::CMatrixOrder(CMyOrderManager* pManager)
    : CMatrix(MATRIX_ORDER_STATUS_COUNT, MATRIX_ORDER_EVENT_COUNT), m_pManager(pManager) {}
CMatrixOrder::~CMatrixOrder() = default;
DWORD CMatrixOrder::Initialize() { return 0; }
void CMatrixOrder::OnTimer(DWORD, DWORD, LONG) {}
DWORD CMatrixOrder::MTX_ONLINE_RECV_ONLINE(CEventData*) { return 0; }
DWORD CMatrixOrder::MTX_ONLINE_DOWNLOAD_ONLINE(CEventData*) { return 0; }
DWORD CMatrixOrder::MTX_ONLINE_END_DOWNLOAD_ONLINE(CEventData*) { return 0; }
