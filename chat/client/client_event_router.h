// The event router: hands a record to the sink operation of its event id
// through a constant table indexed by id.
#pragma once

#include <stdint.h>

#include "chat/client/client_events.h"

// Passes each event record to the matching operation of a host's sink. ProcessEvent reads the
// event id, finds its table row and calls the virtual operation named there, which hands the
// record to the sink, or answers 0 when there is none. A derived class can override single
// operations to act before, after or instead of the sink. The sink pointer is the only state, and
// it is used without a lock, so SetSink must not run on another thread during ProcessEvent.
class CEClientEvent {
 public:
  // A router may be built without a sink; until SetSink supplies one, the operations answer 0.
  explicit CEClientEvent(IEClientEvent* sink = nullptr) : m_pSink(sink) {}
  // Virtual so that a derived router can be deleted through a base pointer. It leaves the sink
  // alone.
  virtual ~CEClientEvent() = default;

  // The old sink is neither deleted nor told. Passing null detaches it.
  void SetSink(IEClientEvent* sink) { m_pSink = sink; }
  IEClientEvent* GetSink() const { return m_pSink; }

  // 6 for an id above 51 (logged), 0 for id 0, else the sink operation's result.
  uint32_t ProcessEvent(tagECEVENT* event);

  // One forwarder per event, in id order except that OnGiveGroupAdmin follows OnJoinGroupNotify.
  virtual uint32_t OnConnect(tagECEVENT* e);
  virtual uint32_t OnDisconnect(tagECEVENT* e);
  virtual uint32_t OnRegisterAns(tagECREGISTERANS* e);
  virtual uint32_t OnGetUserAns(tagECUSERINFO* e);
  virtual uint32_t OnSetUserAns(tagECUSERINFO* e);
  virtual uint32_t OnSearchUserAns(tagECSEARCHUSERANS* e);
  virtual uint32_t OnLoginAns(tagECLOGINANS* e);
  virtual uint32_t OnLogoutAns(tagECLOGOUTANS* e);
  virtual uint32_t OnForceLogout(tagECFORCELOGOUTNOTIFY* e);
  virtual uint32_t OnChangeStatusAns(tagECUSERINFO* e);
  virtual uint32_t OnAddContactAns(tagECCONTACTANS* e);
  virtual uint32_t OnAddContactReq(tagECADDCONTACTREQ* e);
  virtual uint32_t OnReplyAddContactAns(tagECCONTACTANS* e);
  virtual uint32_t OnBecomeContactNotify(tagECCONTACTANS* e);
  virtual uint32_t OnRefuseAddContactNotify(tagECREFUSEADDCONTACT* e);
  virtual uint32_t OnRemoveContactAns(tagECCONTACTANS* e);
  virtual uint32_t OnListContactAns(tagECLISTCONTACTANS* e);
  virtual uint32_t OnContactInfoNotify(tagECUSERINFO* e);
  virtual uint32_t OnTextMessage(tagECTEXTMSG* e);
  virtual uint32_t OnFileMessage(tagECFILEMSG* e);
  virtual uint32_t OnSystemMessage(tagECSYSMSG* e);
  virtual uint32_t OnCustomMessage(tagECCUSTOMMSG* e);
  virtual uint32_t OnChatReceipt(tagECCHATRECEIPT* e);
  virtual uint32_t OnListOfflineChatAns(tagECLISTOFFLINECHATANS* e);
  virtual uint32_t OnAddGroupAns(tagECGROUPINFO* e);
  virtual uint32_t OnGetGroupAns(tagECGROUPINFO* e);
  virtual uint32_t OnSetGroupAns(tagECGROUPINFO* e);
  virtual uint32_t OnGroupChangeNotify(tagECGROUPINFO* e);
  virtual uint32_t OnListGroupAns(tagECLISTGROUPANS* e);
  virtual uint32_t OnListGroupMembersAns(tagECLISTGROUPMEMBERSANS* e);
  virtual uint32_t OnJoinGroupAns(tagECGROUPINFO* e);
  virtual uint32_t OnJoinGroupNotify(tagECGROUPINFO* e);
  // Moving a virtual declaration changes the slot order, so code compiled against the earlier
  // order must be rebuilt.
  virtual uint32_t OnGiveGroupAdmin(tagECGIVEGROUPADMIN* e);
  virtual uint32_t OnQuitGroupAns(tagECGROUPINFO* e);
  virtual uint32_t OnQuitGroupNotify(tagECGROUPINFO* e);
  virtual uint32_t OnAddGroupMemberAns(tagECGROUPINFO* e);
  virtual uint32_t OnAddGroupMembers(tagECGROUPINFO* e);
  virtual uint32_t OnRemoveGroupMemberAns(tagECGROUPINFO* e);
  virtual uint32_t OnRemoveGroupMembers(tagECGROUPINFO* e);
  virtual uint32_t OnCreateCallAns(tagECCREATECALLANS* e);
  virtual uint32_t OnInviteCallReq(tagECINVITECALLREQ* e);
  virtual uint32_t OnEndCallNotify(tagECENDCALLNOTIFY* e);
  virtual uint32_t OnAcdLoginAns(tagECACDLOGINANS* e);
  virtual uint32_t OnAcdLogoutNotify(tagECACDLOGOUTNOTIFY* e);
  virtual uint32_t OnAcdStatusNotify(tagECACDSTATUSNOTIFY* e);
  virtual uint32_t OnAcdCallAgentAnswer(tagECACDCALLAGENTANS* e);
  virtual uint32_t OnAcdAcceptCallReq(tagECACDACCEPTCALLREQ* e);
  virtual uint32_t OnAcdAcceptCallNotify(tagECACDACCEPTCALLNOTIFY* e);
  virtual uint32_t OnAcdCallConnectNotify(tagECACDCALLCONNECTNOTIFY* e);
  virtual uint32_t OnAcdEndCallNotify(tagECACDENDCALLNOTIFY* e);
  virtual uint32_t OnNewOrder(tagECNEWORDERNOTIFY* e);

 private:
  // Borrowed, may be null. The host must keep the sink alive until it is replaced or the router is
  // no longer used.
  IEClientEvent* m_pSink;
};
