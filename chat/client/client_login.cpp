// Logging in and registering: the caller's requests, connecting and sending
// from the offline state, the answers and time-outs of the logining state,
// and the server's redirect.
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/client/client_text.h"
#include "chat/login_packets.h"
#include "chat/packet_types.h"
#include "chat/redirect_packet.h"

// Takes the client from offline to online by logging in or registering. Login and Register check
// the state and post a message; the offline_ methods then connect, send the request and start a
// timer, and the logining_ methods handle the answer or the timer's expiry. A redirect stores the
// new server address and runs the connecting step again. That works without the caller because the
// login data stays in members and the registration in m_registerReq. EC_FLAG_LOGGED_IN is kept
// apart from m_status: a reconnection attempt changes the status but leaves the flag as it was.
extern const char* EC_DEFAULT_DEVICE_NAME;
extern const char* EC_DEFAULT_OS_TYPE;

namespace {

constexpr const char* kClass = "CEClient";

// Returns a reference to one of its arguments, so both must outlive its use. The callers pass
// members and function-local statics.
const std::string& OrDefault(const std::string& value, const std::string& fallback) {
  return value.empty() ? fallback : value;
}

}  // namespace

uint32_t CEClient::Login(const char* number, const char* mobile, const char* email, const char* password) {
  // The password is never logged.
  EC_TRACE(kClass, this, "CEClient::Login", "number=%s,mobile=%s,email=%s", EcText(number), EcText(mobile),
           EcText(email));
  // Checked before the arguments, so a call in the wrong state gets the state's code even if its
  // arguments are bad too.
  const uint32_t ret = CheckState("CEClient::Login", EC_STATUS_OFFLINE);
  if (ret != 0) return ret;
  // One of the three is enough: an e-mail alone passes. An empty password isn't refused here.
  if (zul_is_empty_str(number) && zul_is_empty_str(mobile) && zul_is_empty_str(email)) {
    EC_LOG('e', kClass, this, "CEClient::Login", "invalid number/mobile/email");
    return 6;
  }
  // All four are overwritten, also with empty texts, so a mobile or e-mail of an earlier login
  // can't slip into this one.
  m_number = EcText(number);
  m_mobile = EcText(mobile);
  m_email = EcText(email);
  m_password = EcText(password);
  // The message carries no data. offline_loginReq works from the members, which is why they have
  // to be set before this post.
  return PostMsg(CECMsg(ECMSG_LOGIN_REQ));
}

uint32_t CEClient::Register(tagECREGISTERREQ* request) {
  EC_TRACE(kClass, this, "CEClient::Register", "user=%s", request != nullptr ? EcText(request->pszUser) : "");
  const uint32_t ret = CheckState("CEClient::Register", EC_STATUS_OFFLINE);
  if (ret != 0) return ret;
  if (request == nullptr) return 6;
  // A mask of 0 is derived from the texts: a nick name and an e-mail without a mobile give 0x01 |
  // 0x04 = 0x05. The sex (0x08) and pszExtraA (0x20) are never added this way, so a caller who
  // wants them must set the mask. The result is written into the caller's struct.
  if (request->mask == 0) {
    if (!zul_is_empty_str(request->pszNickName)) request->mask |= 0x01;
    if (!zul_is_empty_str(request->pszMobile)) request->mask |= 0x02;
    if (!zul_is_empty_str(request->pszEmail)) request->mask |= 0x04;
  }
  CECMsgRegisterReq msg;
  msg.m_user = EcText(request->pszUser);
  msg.m_text2 = EcText(request->pszText2);
  msg.m_text3 = EcText(request->pszText3);
  msg.m_kind8 = request->kind;
  msg.m_mask = request->mask;
  // Copied whether or not the mask names them; the mask travels along in the message and later in
  // the packet.
  msg.m_nickName = EcText(request->pszNickName);
  msg.m_mobile = EcText(request->pszMobile);
  msg.m_email = EcText(request->pszEmail);
  msg.m_sex = request->sex;
  msg.m_extraA = EcText(request->pszExtraA);
  return PostMsg(msg);
}

// Takes everything from members, so offline_relogin can send the same login again after a redirect
// or on the reconnect timer.
void CEClient::SendLoginRequest() {
  static const std::string kDeviceName = EC_DEFAULT_DEVICE_NAME;
  static const std::string kOSType = EC_DEFAULT_OS_TYPE;
  CECPLoginReq packet;
  packet.m_business = m_business;
  packet.m_mac = m_deviceMac;
  packet.m_number = m_number;
  packet.m_mobile = m_mobile;
  packet.m_email = m_email;
  packet.m_password = m_password;
  // logining_onLoginAns stores the status the server returned in this member, so a later relogin
  // asks for that status again.
  packet.m_status = static_cast<uint8_t>(m_loginStatus);
  packet.m_deviceName = OrDefault(m_deviceName, kDeviceName);
  packet.m_osType = OrDefault(m_osType, kOSType);
  CtrlSend(packet);
}

void CEClient::SendRegisterRequest() {
  static const std::string kDeviceName = EC_DEFAULT_DEVICE_NAME;
  static const std::string kOSType = EC_DEFAULT_OS_TYPE;
  CECPRegisterReq packet;
  packet.m_business = m_business;
  // Read from m_registerReq instead of a parameter, so the registration can be repeated after a
  // redirect.
  packet.m_user = m_registerReq.m_user;
  packet.m_text2 = m_registerReq.m_text2;
  packet.m_text3 = m_registerReq.m_text3;
  packet.m_kind = m_registerReq.m_kind8;
  packet.m_sex = m_registerReq.m_sex;
  packet.m_deviceName = OrDefault(m_deviceName, kDeviceName);
  packet.m_osType = OrDefault(m_osType, kOSType);
  packet.m_mask = m_registerReq.m_mask;
  packet.m_name = m_registerReq.m_nickName;
  packet.m_mobile = m_registerReq.m_mobile;
  packet.m_email = m_registerReq.m_email;
  packet.m_extra5 = m_registerReq.m_extraA;
  CtrlSend(packet);
}

// Reports failures the client finds itself, with no answer to copy from, so number, mobile, e-mail
// and name come from the members. The user is a parameter because the callers differ: a failed
// connection passes an empty one, a time-out passes m_user.
void CEClient::RaiseLoginAns(uint32_t code, const char* text, const char* user) {
  tagECLOGINANS record;
  memset(&record, 0, sizeof(record));
  record.code = code;
  EcCopy(record.text, text);
  EcCopy(record.number, m_number);
  EcCopy(record.user, user);
  EcCopy(record.mobile, m_mobile);
  EcCopy(record.email, m_email);
  EcCopy(record.name, m_nickName);
  record.status = m_loginStatus;
  RaiseEvent(EC_EVENT_LOGIN_ANS, &record, sizeof(record));
}

void CEClient::RaiseRegisterAns(uint32_t code, const char* text) {
  tagECREGISTERANS record;
  memset(&record, 0, sizeof(record));
  record.code = code;
  EcCopy(record.text, text);
  RaiseEvent(EC_EVENT_REGISTER_ANS, &record, sizeof(record));
}

void CEClient::offline_loginReq(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::offline_loginReq", "business=%s,mac=%s,number=%s,mobile=%s,email=%s",
           m_business.c_str(), m_deviceMac.c_str(), m_number.c_str(), m_mobile.c_str(), m_email.c_str());
  // A fresh login drops the earlier logged-in mark, so a failed attempt isn't treated as a lost
  // session to be reconnected.
  m_flags &= ~EC_FLAG_LOGGED_IN;
  m_status = EC_STATUS_LOGINING;
  const uint32_t ret = CtrlConnect();
  if (ret != 0) {
    EC_LOG('e', kClass, this, "CEClient::offline_loginReq", "connect to server fail:ret=%d", ret);
    // The state is offline again before the event goes out, so a new Login made in response to it
    // meets the state that method asks for.
    m_status = EC_STATUS_OFFLINE;
    CtrlDisconnect();
    EC_LOG('e', kClass, this, "CEClient::offline_loginReq", "notify login fail result");
    RaiseLoginAns(ret, "fail connect server", "");
    return;
  }
  SendLoginRequest();
  // Bounds the wait for the answer; on expiry logining_onTimer gives up the attempt.
  CtrlStartTimer(EC_TIMER_LOGIN);
}

void CEClient::offline_relogin() {
  EC_TRACE(kClass, this, "CEClient::offline_relogin", "business=%s,mac=%s,number=%s,mobile=%s,email=%s",
           m_business.c_str(), m_deviceMac.c_str(), m_number.c_str(), m_mobile.c_str(), m_email.c_str());
  // Unlike offline_loginReq, this leaves EC_FLAG_LOGGED_IN as it finds it, since clearing it would
  // end the retries for a session that was logged in.
  m_status = EC_STATUS_LOGINING;
  const uint32_t ret = CtrlConnect();
  if (ret != 0) {
    // Retried by the reconnect timer while still logged in; no event.
    EC_LOG('e', kClass, this, "CEClient::offline_relogin", "connect to server fail:ret=%d", ret);
    m_status = EC_STATUS_OFFLINE;
    CtrlDisconnect();
    return;
  }
  SendLoginRequest();
  CtrlStartTimer(EC_TIMER_LOGIN);
}

void CEClient::offline_register(CZulMsg* block) {
  // Read straight into the member, not a local, because a redirect needs the same data again.
  if (!m_registerReq.Read(*block)) {
    EC_LOG('e', kClass, this, "CEClient::offline_register", "invalid register msg");
    return;
  }
  offline_register2();
}

// The repeatable part of registering: it runs once for the caller's request and again from
// FollowRedirect after the address has changed. Both callers ignore the returned code, as a failed
// connection is reported by the event.
uint32_t CEClient::offline_register2() {
  EC_TRACE(kClass, this, "CEClient::offline_register2", "business=%s,mac=%s,user=%s", m_business.c_str(),
           m_deviceMac.c_str(), m_registerReq.m_user.c_str());
  m_flags &= ~EC_FLAG_LOGGED_IN;
  m_status = EC_STATUS_LOGINING;
  const uint32_t ret = CtrlConnect();
  if (ret != 0) {
    EC_LOG('e', kClass, this, "CEClient::offline_register2", "connect to server fail:ret=%d", ret);
    m_status = EC_STATUS_OFFLINE;
    CtrlDisconnect();
    EC_LOG('e', kClass, this, "CEClient::offline_register2", "notify register fail event");
    RaiseRegisterAns(ret, "fail connect server");
    return ret;
  }
  SendRegisterRequest();
  CtrlStartTimer(EC_TIMER_REGISTER);
  return 0;
}

void CEClient::logining_recvPacket(CZulMsg* block) {
  CECMsgRecvPacket msg;
  if (!msg.Read(*block)) return;
  const uint16_t type = msg.Type();
  EC_TRACE(kClass, this, "CEClient::logining_recvPacket", "receive packet msg=%d", type);
  // Decoding throws an int on a short body. Catching it here keeps one bad packet from unwinding
  // further and leaves the state at logining.
  try {
    if (type == ECP_TYPE_LOGIN_ANS) {
      logining_onLoginAns(msg.Packet());
    } else if (type == ECP_TYPE_REGISTER_ANS) {
      logining_onRegisterAns(msg.Packet());
    } else {
      EC_LOG('e', kClass, this, "CEClient::logining_recvPacket",
             "receive invalid packet msg=%d on logining status", type);
    }
  } catch (int) {
    // A body shorter than its fields: dropped, the answer's timer still runs.
    EC_LOG('e', kClass, this, "CEClient::logining_recvPacket", "invalid packet msg=%d", type);
  }
}

bool CEClient::FollowRedirect(const _ECPACKET* packet, bool isRegister) {
  // Only the common head is decoded at first, because a redirect's body is laid out differently
  // from a login or register answer. The packet is then decoded again in full by whichever type
  // fits.
  CECPResponse head;
  head.Decode(packet);
  if (head.m_code != ECP_CODE_REDIRECT) return false;
  CECPRedirectAns redirect;
  redirect.Decode(packet);
  // The timer belongs to the attempt being given up; the new attempt starts its own once its
  // request is sent.
  CtrlStopTimer(isRegister ? EC_TIMER_REGISTER : EC_TIMER_LOGIN);
  EC_LOG('i', kClass, this, "CEClient::FollowRedirect", "server response redirect:address=%s,port=%d",
         redirect.m_address.c_str(), redirect.m_port);
  // Kept for the client's life: a later Open connects there too.
  m_serverAddress = redirect.m_address;
  m_serverPort = redirect.m_port;
  m_status = EC_STATUS_OFFLINE;
  if (isRegister) {
    offline_register2();
  } else {
    offline_relogin();
  }
  // True means the answer has been dealt with, even if connecting to the new address failed, so
  // the caller must not decode it as a normal answer.
  return true;
}

void CEClient::logining_onLoginAns(const _ECPACKET* packet) {
  if (FollowRedirect(packet, false)) return;
  CECPLoginAns answer;
  answer.Decode(packet);
  // Comes after Decode on purpose: a short body throws before this line, so the timer keeps
  // running and the attempt still ends in a time-out.
  CtrlStopTimer(EC_TIMER_LOGIN);
  EC_LOG('i', kClass, this, "CEClient::logining_onLoginAns", "server response login result:code=%d,msg=%s",
         answer.m_code, answer.m_message.c_str());
  if (answer.m_code != 0) {
    // The connection stays open: the server is expected to close it.
    m_flags &= ~EC_FLAG_LOGGED_IN;
    m_status = EC_STATUS_OFFLINE;
  } else {
    // The server's values replace the caller's. After a login by e-mail alone, a relogin also
    // sends the number and mobile returned here; the password remains the one given to Login.
    m_appid = answer.m_appid;
    m_number = answer.m_number;
    m_mobile = answer.m_mobile;
    m_email = answer.m_email;
    m_nickName = answer.m_name;
    m_loginStatus = answer.m_status;
    m_flags |= EC_FLAG_LOGGED_IN;
    m_status = EC_STATUS_ONLINE;
    // A count left from the previous connection would shorten the new one's life: with 2 still
    // standing, the first keep-alive tick would disconnect at once.
    m_unansweredKeepAlives = 0;
    CtrlStartTimer(EC_TIMER_KEEPALIVE);
  }
  // Filled from the answer and not through RaiseLoginAns, which would show the members; after a
  // refusal those still hold what the caller had entered.
  tagECLOGINANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.number, answer.m_number);
  EcCopy(record.user, answer.m_user);
  EcCopy(record.mobile, answer.m_mobile);
  EcCopy(record.email, answer.m_email);
  EcCopy(record.name, answer.m_name);
  record.status = m_loginStatus;
  RaiseEvent(EC_EVENT_LOGIN_ANS, &record, sizeof(record));
}

void CEClient::logining_onRegisterAns(const _ECPACKET* packet) {
  if (FollowRedirect(packet, true)) return;
  CECPRegisterAns answer;
  answer.Decode(packet);
  // After Decode for the same reason as in logining_onLoginAns.
  CtrlStopTimer(EC_TIMER_REGISTER);
  EC_LOG('i', kClass, this, "CEClient::logining_onRegisterAns", "result:code=%d,msg=%s", answer.m_code,
         answer.m_message.c_str());
  if (answer.m_code != 0) {
    m_flags &= ~EC_FLAG_LOGGED_IN;
    m_status = EC_STATUS_OFFLINE;
  } else {
    // Registering also logs the client in, so on success it goes online and starts the keep-alive
    // with no login request after it.
    m_appid = answer.m_appid;
    m_user = answer.m_user;
    m_number = answer.m_number;
    m_flags |= EC_FLAG_LOGGED_IN;
    m_status = EC_STATUS_ONLINE;
    m_unansweredKeepAlives = 0;
    CtrlStartTimer(EC_TIMER_KEEPALIVE);
  }
  tagECREGISTERANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.user, answer.m_user);
  EcCopy(record.number, answer.m_number);
  // The record has two user fields, and both get the same value.
  EcCopy(record.user2, answer.m_user);
  RaiseEvent(EC_EVENT_REGISTER_ANS, &record, sizeof(record));
}

void CEClient::logining_onTimer(CZulMsg* block) {
  CECMsgTimer msg;
  if (!msg.Read(*block)) return;
  if (msg.m_index == EC_TIMER_LOGIN) {
    EC_LOG('e', kClass, this, "CEClient::logining_onTimer", "receive login timer=%d", msg.m_id);
    // Another expiry would reach offline_onTimer, which accepts only the reconnect timer and would
    // log this one as invalid.
    CtrlStopTimer(EC_TIMER_LOGIN);
    m_status = EC_STATUS_OFFLINE;
    // Raised with the state already offline but before the disconnect. A Login called in response
    // only posts a message, so it doesn't connect from within this call.
    RaiseLoginAns(EC_ERR_TIMEOUT, "login timeout", m_user.c_str());
    CtrlDisconnect();
  } else if (msg.m_index == EC_TIMER_REGISTER) {
    EC_LOG('e', kClass, this, "CEClient::logining_onTimer", "receive register timer=%d", msg.m_id);
    CtrlStopTimer(EC_TIMER_REGISTER);
    m_status = EC_STATUS_OFFLINE;
    RaiseRegisterAns(EC_ERR_TIMEOUT, "register timeout");
    CtrlDisconnect();
  } else {
    EC_LOG('e', kClass, this, "CEClient::logining_onTimer", "receive invalid timer=%d", msg.m_id);
  }
}

void CEClient::offline_onTimer(CZulMsg* block) {
  CECMsgTimer msg;
  if (!msg.Read(*block)) return;
  // The only timer with a meaning while offline. A login or register timer that arrives late is
  // logged and changes nothing.
  if (msg.m_index == EC_TIMER_RECONNECT) {
    EC_LOG('i', kClass, this, "CEClient::offline_onTimer", "receive reconnect timer=%d", msg.m_id);
    offline_relogin();
  } else {
    EC_LOG('e', kClass, this, "CEClient::offline_onTimer", "receive invalid timer=%d", msg.m_id);
  }
}
