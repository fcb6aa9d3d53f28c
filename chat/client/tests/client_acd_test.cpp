// The call centre against the fake server: the agent state decides whether an
// offered call reaches the host or is refused by the client itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/client/tests/client_online_fixture.h"

using namespace chat_test;

namespace {

// The same bytes are pushed in every state, so only the agent state can explain a different
// outcome. The caller's number, 5005, must come back in each answer.
const std::vector<uint8_t> kOffer =
    Image(ECP_TYPE_ACD_ACCEPT_CALL_REQ, Wire().Text("5005").Text("Zhao").Text("13700000000"));

// Only the work state varies between notices; the rest is fixed.
std::vector<uint8_t> StatusNotice(uint8_t workState) {
  return Image(ECP_TYPE_ACD_STATUS_NOTIFY,
               Wire().Answer(0, "SUCCESS").Text("grp").U8(2).U8(workState).U16(300).U16(0));
}

}  // namespace

// One client passes through the states in turn: no agent, logged in, busy, free, in a call, logged
// out. Each step relies on the state the one before it left, so the steps cannot be reordered.
TEST_F(ChatOnlineTest, OfferedCallsFollowTheAgentState) {
  // Not logged in as an agent: refused with the offer's sequence echoed, no event.
  EXPECT_EQ(PushAndTake(kOffer, ECP_TYPE_ACD_ACCEPT_CALL_ANSWER),
            Wire().U32(9).U32(41001).Text("invalid agent").Text("5005").bytes);

  RunRequests({{"agent log-in", [](IEClient* c) { return c->AcdLogin("grp", 2); }, ECP_TYPE_ACD_LOGIN_REQ,
                Wire().Text("grp").U8(2).bytes}});
  // The request alone gives no event; the pushed answer does. Its last field, 77, must appear as
  // the event's value.
  Push(Image(ECP_TYPE_ACD_LOGIN_ANS, Wire().Answer(0, "SUCCESS").Text("grp").U8(2).U8(0).U16(77)),
       EC_EVENT_ACD_LOGIN_ANS, 1);
  const RecordedEvent login = events_->Last(EC_EVENT_ACD_LOGIN_ANS);
  EXPECT_STREQ(login.As<tagECACDLOGINANS>().group, "grp");
  EXPECT_EQ(login.As<tagECACDLOGINANS>().value, 77u);

  // Busy: refused with 41006.
  Push(StatusNotice(1), EC_EVENT_ACD_STATUS_NOTIFY, 1);
  const RecordedEvent busy = events_->Last(EC_EVENT_ACD_STATUS_NOTIFY);
  EXPECT_EQ(busy.As<tagECACDSTATUSNOTIFY>().workState, 1);
  EXPECT_EQ(PushAndTake(kOffer, ECP_TYPE_ACD_ACCEPT_CALL_ANSWER),
            Wire().U32(9).U32(41006).Text("invalid agent status:work on").Text("5005").bytes);

  // Free: the host is asked, and its answers name the stored caller.
  Push(StatusNotice(0), EC_EVENT_ACD_STATUS_NOTIFY, 2);
  Push(kOffer, EC_EVENT_ACD_ACCEPT_CALL_REQ, 1);
  const RecordedEvent offer = events_->Last(EC_EVENT_ACD_ACCEPT_CALL_REQ);
  EXPECT_STREQ(offer.As<tagECACDACCEPTCALLREQ>().name, "Zhao");
  EXPECT_STREQ(offer.As<tagECACDACCEPTCALLREQ>().mobile, "13700000000");
  // Answers started by the host carry 0 in the first field, where the client's own refusals carry
  // 9. A null reason is sent as an empty text, with code 10005.
  RunRequests({
      {"accept", [](IEClient* c) { return c->AcdAcceptCall(); }, ECP_TYPE_ACD_ACCEPT_CALL_ANSWER,
       Wire().U32(0).U32(0).Text("SUCCESS").Text("5005").bytes},
      {"reject, null reason", [](IEClient* c) { return c->AcdRejectCall(nullptr); },
       ECP_TYPE_ACD_ACCEPT_CALL_ANSWER, Wire().U32(0).U32(10005).Text("").Text("5005").bytes},
  });
  // The number differs from the offer's 5005 on purpose: the end-call request below must name
  // 5006, which shows that the connect notice replaced the stored caller.
  Push(Image(ECP_TYPE_ACD_CALL_CONNECT_NOTIFY, Wire().Answer(0, "").Text("5006").Text("Qian")),
       EC_EVENT_ACD_CALL_CONNECT_NOTIFY, 1);
  // On the agent's side the customer's number comes first and the agent's own, 1001, second.
  RunRequests({{"end call", [](IEClient* c) { return c->AcdEndCall(); }, ECP_TYPE_ACD_END_CALL_REQ,
                Wire().Text("5006").Text("1001").bytes}});
  Push(Image(ECP_TYPE_ACD_END_CALL_NOTIFY, Wire().Answer(0, "").Text("5006").Text("Qian")),
       EC_EVENT_ACD_END_CALL_NOTIFY, 1);

  // Logged out by the server: refused again.
  Push(Image(ECP_TYPE_ACD_LOGOUT_NOTIFY, Wire().Answer(0, "bye")), EC_EVENT_ACD_LOGOUT_NOTIFY, 1);
  EXPECT_EQ(PushAndTake(kOffer, ECP_TYPE_ACD_ACCEPT_CALL_ANSWER),
            Wire().U32(9).U32(41001).Text("invalid agent").Text("5005").bytes);
  // One log-in answer, two status notices, one offer, one connect, one end and one log-out make 7.
  EXPECT_EQ(events_->Ids().size(), 7u);  // no event for any refused offer
}

// No agent log-in takes place here, so the client acts as the customer. The agent requests are
// still sent, as the table expects, and the log-out has an empty body.
TEST_F(ChatOnlineTest, CustomerSideAndAgentRequests) {
  RunRequests({
      {"call agent", [](IEClient* c) { return c->AcdCallAgent("grp"); }, ECP_TYPE_ACD_CALL_AGENT_REQ,
       Wire().Text("grp").bytes},
      {"change status", [](IEClient* c) { return c->AcdChangeStatus("grp", 3); }, ECP_TYPE_ACD_CHANGE_STATUS,
       Wire().Text("grp").U8(3).bytes},
      {"agent log-out", [](IEClient* c) { return c->AcdLogout(); }, ECP_TYPE_ACD_LOGOUT_REQ, {}},
  });
  // The second row does more than raise its event: its number, 7007, is what the client must
  // remember for the end-call request below.
  RunAnswers({
      {"call agent answer", Image(ECP_TYPE_ACD_CALL_AGENT_ANSWER, Wire().Answer(3, "queued")),
       EC_EVENT_ACD_CALL_AGENT_ANSWER, [](const RecordedEvent& e) { EXPECT_EQ(e.text, "queued"); }},
      {"agent found", Image(ECP_TYPE_ACD_ACCEPT_CALL_NOTIFY, Wire().Answer(0, "").Text("7007").Text("Sun")),
       EC_EVENT_ACD_ACCEPT_CALL_NOTIFY,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECACDACCEPTCALLNOTIFY>().number, "7007"); }},
  });
  // The customer's end-call request names itself and the agent found.
  RunRequests({{"end call", [](IEClient* c) { return c->AcdEndCall(); }, ECP_TYPE_ACD_END_CALL_REQ,
                Wire().Text("1001").Text("7007").bytes}});
}
