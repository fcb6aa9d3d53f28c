// The router's forwarders and its dispatch table: row k names the forwarder
// of event id k.
#include "chat/client/client_event_router.h"

#include "chat/client/client_log.h"

namespace {

// Each row casts the record to the type its operation declares.
template <class Record, uint32_t (CEClientEvent::*Op)(Record*)>
uint32_t Forward(CEClientEvent* router, tagECEVENT* event) {
  // The downcast has no run-time check, so the event id must truly match the record that was
  // built. Record also appears in Op's type, so a row pairing tagECTEXTMSG with OnFileMessage does
  // not compile. The call through a pointer to a virtual member still dispatches virtually, so an
  // override in a derived router is the one that runs.
  return (router->*Op)(static_cast<Record*>(event));
}

// One plain signature for the Forward instantiations, whatever their record type, which lets them
// sit in a single array. The router is passed explicitly because the forwarders are free
// functions.
typedef uint32_t (*EC_ROW_FN)(CEClientEvent*, tagECEVENT*);

// The id is stored for the compile-time check in RowsMatchIds; ProcessEvent finds the row by
// position and does not read it.
struct EC_EVENT_ROW {
  uint32_t id;
  EC_ROW_FN forward;  // null for id 0
};

// Holds 52 rows, for ids 0 to 51. The compiler checks that a row's record fits its operation, but
// not that the operation suits the id: OnGetUserAns and OnSetUserAns both take tagECUSERINFO, so
// swapping them would still build. Whoever fills a record must use the type named in the row of
// its id.
constexpr EC_EVENT_ROW kDispatchTable[EC_EVENT_MAX + 1] = {
    {EC_EVENT_NONE, nullptr},
    {EC_EVENT_CONNECT, &Forward<tagECEVENT, &CEClientEvent::OnConnect>},
    {EC_EVENT_DISCONNECT, &Forward<tagECEVENT, &CEClientEvent::OnDisconnect>},
    {EC_EVENT_REGISTER_ANS, &Forward<tagECREGISTERANS, &CEClientEvent::OnRegisterAns>},
    {EC_EVENT_GET_USER_ANS, &Forward<tagECUSERINFO, &CEClientEvent::OnGetUserAns>},
    {EC_EVENT_SET_USER_ANS, &Forward<tagECUSERINFO, &CEClientEvent::OnSetUserAns>},
    {EC_EVENT_SEARCH_USER_ANS, &Forward<tagECSEARCHUSERANS, &CEClientEvent::OnSearchUserAns>},
    {EC_EVENT_LOGIN_ANS, &Forward<tagECLOGINANS, &CEClientEvent::OnLoginAns>},
    {EC_EVENT_LOGOUT_ANS, &Forward<tagECLOGOUTANS, &CEClientEvent::OnLogoutAns>},
    {EC_EVENT_FORCE_LOGOUT, &Forward<tagECFORCELOGOUTNOTIFY, &CEClientEvent::OnForceLogout>},
    {EC_EVENT_CHANGE_STATUS_ANS, &Forward<tagECUSERINFO, &CEClientEvent::OnChangeStatusAns>},
    {EC_EVENT_ADD_CONTACT_ANS, &Forward<tagECCONTACTANS, &CEClientEvent::OnAddContactAns>},
    {EC_EVENT_ADD_CONTACT_REQ, &Forward<tagECADDCONTACTREQ, &CEClientEvent::OnAddContactReq>},
    {EC_EVENT_REPLY_ADD_CONTACT_ANS, &Forward<tagECCONTACTANS, &CEClientEvent::OnReplyAddContactAns>},
    {EC_EVENT_BECOME_CONTACT_NOTIFY, &Forward<tagECCONTACTANS, &CEClientEvent::OnBecomeContactNotify>},
    {EC_EVENT_REFUSE_ADD_CONTACT_NOTIFY,
     &Forward<tagECREFUSEADDCONTACT, &CEClientEvent::OnRefuseAddContactNotify>},
    {EC_EVENT_REMOVE_CONTACT_ANS, &Forward<tagECCONTACTANS, &CEClientEvent::OnRemoveContactAns>},
    {EC_EVENT_LIST_CONTACT_ANS, &Forward<tagECLISTCONTACTANS, &CEClientEvent::OnListContactAns>},
    {EC_EVENT_CONTACT_INFO_NOTIFY, &Forward<tagECUSERINFO, &CEClientEvent::OnContactInfoNotify>},
    {EC_EVENT_TEXT_MESSAGE, &Forward<tagECTEXTMSG, &CEClientEvent::OnTextMessage>},
    {EC_EVENT_FILE_MESSAGE, &Forward<tagECFILEMSG, &CEClientEvent::OnFileMessage>},
    {EC_EVENT_SYSTEM_MESSAGE, &Forward<tagECSYSMSG, &CEClientEvent::OnSystemMessage>},
    {EC_EVENT_CUSTOM_MESSAGE, &Forward<tagECCUSTOMMSG, &CEClientEvent::OnCustomMessage>},
    {EC_EVENT_CHAT_RECEIPT, &Forward<tagECCHATRECEIPT, &CEClientEvent::OnChatReceipt>},
    {EC_EVENT_LIST_OFFLINE_CHAT_ANS, &Forward<tagECLISTOFFLINECHATANS, &CEClientEvent::OnListOfflineChatAns>},
    {EC_EVENT_ADD_GROUP_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnAddGroupAns>},
    {EC_EVENT_GET_GROUP_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnGetGroupAns>},
    {EC_EVENT_SET_GROUP_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnSetGroupAns>},
    {EC_EVENT_GROUP_CHANGE_NOTIFY, &Forward<tagECGROUPINFO, &CEClientEvent::OnGroupChangeNotify>},
    {EC_EVENT_LIST_GROUP_ANS, &Forward<tagECLISTGROUPANS, &CEClientEvent::OnListGroupAns>},
    {EC_EVENT_LIST_GROUP_MEMBERS_ANS,
     &Forward<tagECLISTGROUPMEMBERSANS, &CEClientEvent::OnListGroupMembersAns>},
    {EC_EVENT_JOIN_GROUP_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnJoinGroupAns>},
    {EC_EVENT_JOIN_GROUP_NOTIFY, &Forward<tagECGROUPINFO, &CEClientEvent::OnJoinGroupNotify>},
    {EC_EVENT_QUIT_GROUP_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnQuitGroupAns>},
    {EC_EVENT_QUIT_GROUP_NOTIFY, &Forward<tagECGROUPINFO, &CEClientEvent::OnQuitGroupNotify>},
    {EC_EVENT_GIVE_GROUP_ADMIN, &Forward<tagECGIVEGROUPADMIN, &CEClientEvent::OnGiveGroupAdmin>},
    {EC_EVENT_ADD_GROUP_MEMBER_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnAddGroupMemberAns>},
    {EC_EVENT_ADD_GROUP_MEMBERS, &Forward<tagECGROUPINFO, &CEClientEvent::OnAddGroupMembers>},
    {EC_EVENT_REMOVE_GROUP_MEMBER_ANS, &Forward<tagECGROUPINFO, &CEClientEvent::OnRemoveGroupMemberAns>},
    {EC_EVENT_REMOVE_GROUP_MEMBERS, &Forward<tagECGROUPINFO, &CEClientEvent::OnRemoveGroupMembers>},
    {EC_EVENT_CREATE_CALL_ANS, &Forward<tagECCREATECALLANS, &CEClientEvent::OnCreateCallAns>},
    {EC_EVENT_INVITE_CALL_REQ, &Forward<tagECINVITECALLREQ, &CEClientEvent::OnInviteCallReq>},
    {EC_EVENT_END_CALL_NOTIFY, &Forward<tagECENDCALLNOTIFY, &CEClientEvent::OnEndCallNotify>},
    {EC_EVENT_ACD_LOGIN_ANS, &Forward<tagECACDLOGINANS, &CEClientEvent::OnAcdLoginAns>},
    {EC_EVENT_ACD_LOGOUT_NOTIFY, &Forward<tagECACDLOGOUTNOTIFY, &CEClientEvent::OnAcdLogoutNotify>},
    {EC_EVENT_ACD_STATUS_NOTIFY, &Forward<tagECACDSTATUSNOTIFY, &CEClientEvent::OnAcdStatusNotify>},
    {EC_EVENT_ACD_CALL_AGENT_ANSWER, &Forward<tagECACDCALLAGENTANS, &CEClientEvent::OnAcdCallAgentAnswer>},
    {EC_EVENT_ACD_ACCEPT_CALL_REQ, &Forward<tagECACDACCEPTCALLREQ, &CEClientEvent::OnAcdAcceptCallReq>},
    {EC_EVENT_ACD_ACCEPT_CALL_NOTIFY,
     &Forward<tagECACDACCEPTCALLNOTIFY, &CEClientEvent::OnAcdAcceptCallNotify>},
    {EC_EVENT_ACD_CALL_CONNECT_NOTIFY,
     &Forward<tagECACDCALLCONNECTNOTIFY, &CEClientEvent::OnAcdCallConnectNotify>},
    {EC_EVENT_ACD_END_CALL_NOTIFY, &Forward<tagECACDENDCALLNOTIFY, &CEClientEvent::OnAcdEndCallNotify>},
    {EC_EVENT_NEW_ORDER, &Forward<tagECNEWORDERNOTIFY, &CEClientEvent::OnNewOrder>},
};

// Runs at compile time over the whole table. The bound is inclusive because the table has one row
// more than the highest id.
constexpr bool RowsMatchIds() {
  for (uint32_t i = 0; i <= EC_EVENT_MAX; ++i) {
    // If the rows of ids 19 and 20 were swapped, i = 19 would find id 20 and fail. A missing last
    // row fails too: it would be zero-filled, and its id 0 is not 51.
    if (kDispatchTable[i].id != i) return false;
  }
  return true;
}
// ProcessEvent indexes by id without comparing, so a misplaced row would cast a record to the
// wrong type. This stops the build instead.
static_assert(RowsMatchIds(), "row k of the dispatch table is event id k");

}  // namespace

// Id 19, for example, picks row 19, whose forwarder casts the record to tagECTEXTMSG and calls
// OnTextMessage, which passes it to the sink's operation of the same name. The sink's result comes
// back unchanged along the same path.
uint32_t CEClientEvent::ProcessEvent(tagECEVENT* event) {
  // Must come before the id is read from the record. Unlike an id out of range, a null record is
  // not logged.
  if (event == nullptr) return 6;
  const uint32_t id = event->event;
  // The id is unsigned, so this one test bounds the index: 51 passes, 52 is the first refused.
  if (id > EC_EVENT_MAX) {
    // The cast matches the %d format, so an id of 0xFFFFFFFF is logged as -1.
    EC_LOG('e', "CEClientEvent", this, "CEClientEvent::ProcessEvent", "invalid event=%d",
           static_cast<int>(id));
    return 6;
  }
  const EC_EVENT_ROW& row = kDispatchTable[id];
  // Only id 0 has a null forwarder. A result of 0 does not prove delivery, since the forwarders
  // also answer 0 when no sink is set.
  return row.forward != nullptr ? row.forward(this, event) : 0;
}

// The pattern of the forwarders below: without a sink the event is dropped and answered 0,
// otherwise the record goes on as the same pointer, so changes the sink makes are visible to the
// caller. m_pSink is not read again after the call, so a sink that replaces itself meanwhile
// affects the next event, not this one.
uint32_t CEClientEvent::OnConnect(tagECEVENT* e) { return m_pSink != nullptr ? m_pSink->OnConnect(e) : 0; }
uint32_t CEClientEvent::OnDisconnect(tagECEVENT* e) {
  return m_pSink != nullptr ? m_pSink->OnDisconnect(e) : 0;
}
uint32_t CEClientEvent::OnRegisterAns(tagECREGISTERANS* e) {
  return m_pSink != nullptr ? m_pSink->OnRegisterAns(e) : 0;
}
// The record is passed on whatever its mask says, so the sink must test the mask before using a
// field: 0x03 means that name and mobile carry values and email does not.
uint32_t CEClientEvent::OnGetUserAns(tagECUSERINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnGetUserAns(e) : 0;
}
uint32_t CEClientEvent::OnSetUserAns(tagECUSERINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnSetUserAns(e) : 0;
}
uint32_t CEClientEvent::OnSearchUserAns(tagECSEARCHUSERANS* e) {
  return m_pSink != nullptr ? m_pSink->OnSearchUserAns(e) : 0;
}
uint32_t CEClientEvent::OnLoginAns(tagECLOGINANS* e) {
  return m_pSink != nullptr ? m_pSink->OnLoginAns(e) : 0;
}
// tagECLOGOUTANS is another name for the bare header, so the outcome is found in code and text
// alone.
uint32_t CEClientEvent::OnLogoutAns(tagECLOGOUTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnLogoutAns(e) : 0;
}
uint32_t CEClientEvent::OnForceLogout(tagECFORCELOGOUTNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnForceLogout(e) : 0;
}
uint32_t CEClientEvent::OnChangeStatusAns(tagECUSERINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnChangeStatusAns(e) : 0;
}
uint32_t CEClientEvent::OnAddContactAns(tagECCONTACTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnAddContactAns(e) : 0;
}
uint32_t CEClientEvent::OnAddContactReq(tagECADDCONTACTREQ* e) {
  return m_pSink != nullptr ? m_pSink->OnAddContactReq(e) : 0;
}
uint32_t CEClientEvent::OnReplyAddContactAns(tagECCONTACTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnReplyAddContactAns(e) : 0;
}
uint32_t CEClientEvent::OnBecomeContactNotify(tagECCONTACTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnBecomeContactNotify(e) : 0;
}
// This record type is an alias of tagECADDCONTACTREQ, so the compiler would not notice this
// operation and OnAddContactReq being exchanged in the table.
uint32_t CEClientEvent::OnRefuseAddContactNotify(tagECREFUSEADDCONTACT* e) {
  return m_pSink != nullptr ? m_pSink->OnRefuseAddContactNotify(e) : 0;
}
uint32_t CEClientEvent::OnRemoveContactAns(tagECCONTACTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnRemoveContactAns(e) : 0;
}
uint32_t CEClientEvent::OnListContactAns(tagECLISTCONTACTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnListContactAns(e) : 0;
}
uint32_t CEClientEvent::OnContactInfoNotify(tagECUSERINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnContactInfoNotify(e) : 0;
}
uint32_t CEClientEvent::OnTextMessage(tagECTEXTMSG* e) {
  return m_pSink != nullptr ? m_pSink->OnTextMessage(e) : 0;
}
uint32_t CEClientEvent::OnFileMessage(tagECFILEMSG* e) {
  return m_pSink != nullptr ? m_pSink->OnFileMessage(e) : 0;
}
uint32_t CEClientEvent::OnSystemMessage(tagECSYSMSG* e) {
  return m_pSink != nullptr ? m_pSink->OnSystemMessage(e) : 0;
}
uint32_t CEClientEvent::OnCustomMessage(tagECCUSTOMMSG* e) {
  return m_pSink != nullptr ? m_pSink->OnCustomMessage(e) : 0;
}
uint32_t CEClientEvent::OnChatReceipt(tagECCHATRECEIPT* e) {
  return m_pSink != nullptr ? m_pSink->OnChatReceipt(e) : 0;
}
uint32_t CEClientEvent::OnListOfflineChatAns(tagECLISTOFFLINECHATANS* e) {
  return m_pSink != nullptr ? m_pSink->OnListOfflineChatAns(e) : 0;
}
uint32_t CEClientEvent::OnAddGroupAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnAddGroupAns(e) : 0;
}
uint32_t CEClientEvent::OnGetGroupAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnGetGroupAns(e) : 0;
}
uint32_t CEClientEvent::OnSetGroupAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnSetGroupAns(e) : 0;
}
uint32_t CEClientEvent::OnGroupChangeNotify(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnGroupChangeNotify(e) : 0;
}
// The sink declares the two list operations after OnRemoveGroupMembers, not at this point. Calling
// by name finds the right slot, so the two orders need not agree.
uint32_t CEClientEvent::OnListGroupAns(tagECLISTGROUPANS* e) {
  return m_pSink != nullptr ? m_pSink->OnListGroupAns(e) : 0;
}
// Has its own record type because group stands before total, offset and count; code written for
// tagECLISTANS would read those fields at the wrong offsets.
uint32_t CEClientEvent::OnListGroupMembersAns(tagECLISTGROUPMEMBERSANS* e) {
  return m_pSink != nullptr ? m_pSink->OnListGroupMembersAns(e) : 0;
}
uint32_t CEClientEvent::OnJoinGroupAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnJoinGroupAns(e) : 0;
}
uint32_t CEClientEvent::OnJoinGroupNotify(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnJoinGroupNotify(e) : 0;
}
uint32_t CEClientEvent::OnQuitGroupAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnQuitGroupAns(e) : 0;
}
uint32_t CEClientEvent::OnQuitGroupNotify(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnQuitGroupNotify(e) : 0;
}
uint32_t CEClientEvent::OnGiveGroupAdmin(tagECGIVEGROUPADMIN* e) {
  return m_pSink != nullptr ? m_pSink->OnGiveGroupAdmin(e) : 0;
}
uint32_t CEClientEvent::OnAddGroupMemberAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnAddGroupMemberAns(e) : 0;
}
uint32_t CEClientEvent::OnAddGroupMembers(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnAddGroupMembers(e) : 0;
}
uint32_t CEClientEvent::OnRemoveGroupMemberAns(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnRemoveGroupMemberAns(e) : 0;
}
uint32_t CEClientEvent::OnRemoveGroupMembers(tagECGROUPINFO* e) {
  return m_pSink != nullptr ? m_pSink->OnRemoveGroupMembers(e) : 0;
}
uint32_t CEClientEvent::OnCreateCallAns(tagECCREATECALLANS* e) {
  return m_pSink != nullptr ? m_pSink->OnCreateCallAns(e) : 0;
}
uint32_t CEClientEvent::OnInviteCallReq(tagECINVITECALLREQ* e) {
  return m_pSink != nullptr ? m_pSink->OnInviteCallReq(e) : 0;
}
uint32_t CEClientEvent::OnEndCallNotify(tagECENDCALLNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnEndCallNotify(e) : 0;
}
uint32_t CEClientEvent::OnAcdLoginAns(tagECACDLOGINANS* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdLoginAns(e) : 0;
}
uint32_t CEClientEvent::OnAcdLogoutNotify(tagECACDLOGOUTNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdLogoutNotify(e) : 0;
}
uint32_t CEClientEvent::OnAcdStatusNotify(tagECACDSTATUSNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdStatusNotify(e) : 0;
}
uint32_t CEClientEvent::OnAcdCallAgentAnswer(tagECACDCALLAGENTANS* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdCallAgentAnswer(e) : 0;
}
uint32_t CEClientEvent::OnAcdAcceptCallReq(tagECACDACCEPTCALLREQ* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdAcceptCallReq(e) : 0;
}
// This operation and the next two take aliases of one type, tagECACDPARTYNOTIFY, so only the names
// in the table rows keep them apart.
uint32_t CEClientEvent::OnAcdAcceptCallNotify(tagECACDACCEPTCALLNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdAcceptCallNotify(e) : 0;
}
uint32_t CEClientEvent::OnAcdCallConnectNotify(tagECACDCALLCONNECTNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdCallConnectNotify(e) : 0;
}
uint32_t CEClientEvent::OnAcdEndCallNotify(tagECACDENDCALLNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnAcdEndCallNotify(e) : 0;
}
// Serves the highest id. An event added after it needs an enum value, a new EC_EVENT_MAX, a table
// row and a forwarder, or the static_assert fails or ProcessEvent refuses the id. The price is in
// fen, so 1250 means 12.50 yuan.
uint32_t CEClientEvent::OnNewOrder(tagECNEWORDERNOTIFY* e) {
  return m_pSink != nullptr ? m_pSink->OnNewOrder(e) : 0;
}
