// The client's settings, opening and closing, and its control thread.
#include "chat/client/chat_client.h"

#include "chat/client/client_dispatch.h"
#include "chat/client/client_log.h"
#include "chat/client/client_text.h"
#include "platform/win/thread.h"

namespace {

constexpr const char* kClass = "CEClient";
constexpr uint32_t kQueueBlocks = 1024;
constexpr uint32_t kQueueBlockSize = 10240;
constexpr int kOpenPauseMs = 1000;
constexpr int kBlockRetryMs = 5;

// The process defaults every control thread assigns when it starts.
const char* const kDefaultDeviceName = "PC";
const char* const kDefaultOSType = "Windows";

}  // namespace

const char* EC_DEFAULT_DEVICE_NAME = kDefaultDeviceName;
const char* EC_DEFAULT_OS_TYPE = kDefaultOSType;

CEClient::CEClient(uint32_t index, const char* name, IEClientEvent* sink)
    : m_index(index), m_name(name != nullptr ? name : ""), m_event(sink) {}

// Only the two end signals are released here. The control thread works on this object, so Close
// has to stop it before the client is destroyed.
CEClient::~CEClient() {
  if (m_ctrlDone != nullptr) zul_sem_close(m_ctrlDone);
  if (m_recvDone != nullptr) zul_sem_close(m_recvDone);
}

// Like the setters below, this checks no state and so works before Open. The strings have no lock
// of their own.
uint32_t CEClient::SetDeviceName(const char* name) {
  EC_TRACE(kClass, this, "CEClient::SetDeviceName", "name=%s", EcText(name));
  m_deviceName = EcText(name);
  return 0;
}

uint32_t CEClient::SetDeviceMac(const char* mac) {
  EC_TRACE(kClass, this, "CEClient::SetDeviceMac", "mac=%s", EcText(mac));
  m_deviceMac = EcText(mac);
  return 0;
}

uint32_t CEClient::SetOSType(const char* osType) {
  EC_TRACE(kClass, this, "CEClient::SetOSType", "os=%s", EcText(osType));
  m_osType = EcText(osType);
  return 0;
}

// The pointer leads into m_appid itself: it holds until the next SetAppid or the end of the
// client.
const char* CEClient::GetAppid() { return m_appid.c_str(); }

uint32_t CEClient::SetAppid(const char* appid) {
  EC_TRACE(kClass, this, "CEClient::SetAppid", "pszAppid=%s", EcText(appid));
  m_appid = EcText(appid);
  return 0;
}

uint32_t CEClient::SetBusiness(const char* business) {
  EC_TRACE(kClass, this, "CEClient::SetBusiness", "pszBiz=%s", EcText(business));
  m_business = EcText(business);
  return 0;
}

uint32_t CEClient::SetServerAddress(const char* address, uint16_t port) {
  EC_TRACE(kClass, this, "CEClient::SetServerAddress", "address=%s,port=%d", EcText(address), port);
  m_serverAddress = EcText(address);
  m_serverPort = port;
  return 0;
}

uint32_t CEClient::CreateId(char* buffer, uint32_t length) {
  EC_TRACE(kClass, this, "CEClient::CreateId", "len=%u", length);
  // With no buffer there is not even a first byte to write, so this is refused before the runtime
  // is called.
  if (buffer == nullptr || length == 0) return 6;
  // A buffer too short for the 32 digits and the terminator is refused (the
  // runtime leaves '0' in its first byte).
  const int ret = zul_create_guid(buffer, static_cast<int>(length < 0x7fffffffu ? length : 0x7fffffffu));
  // The length was capped at 0x7fffffff above because the runtime takes an int, and 0x80000000
  // would turn negative. A short buffer gives 6 whatever the runtime returned.
  return length < ZUL_GUID_BUFFER_SIZE || ret != 0 ? 6 : 0;
}

void CEClient::SetEventHandler(IEClientEvent* sink) { m_event.SetSink(sink); }

uint32_t CEClient::SetEventCallback(ECEventCallback callback) {
  m_pfnCallback = callback;
  return 0;
}

void* CEClient::GetUserData() { return m_pUserData; }

uint32_t CEClient::SetUserData(void* userData) {
  m_pUserData = userData;
  return 0;
}

bool CEClient::OnControlThread() const {
  // CtrlRun stores its id before it sets the running flag and clears the flag before the id, so an
  // id left from an earlier run is not taken for a running thread.
  return (m_flags.load() & EC_FLAG_CTRL_RUNNING) != 0 && m_ctrlThreadId.load() == GetCurrentThreadId();
}

// The answer is a snapshot: the state can change before a queued message is taken, which is why
// CtrlRun looks up the handler by the state at that later moment.
uint32_t CEClient::CheckState(const char* function, uint32_t status) {
  if ((m_flags.load() & EC_FLAG_CTRL_RUNNING) == 0) {
    EC_LOG('e', kClass, this, function, "client not start");
    return 7;
  }
  // Read once, so that the logged value is the one that was compared.
  const uint32_t current = m_status.load();
  if (current != status) {
    EC_LOG('e', kClass, this, function, "invalid status=%d", static_cast<int>(current));
    return 7;
  }
  return 0;
}

// The block belongs to this method until it is queued; from then on CtrlRun frees it. The kind is
// written first because CtrlRun reads it to choose the handler before the message's own fields are
// read.
uint32_t CEClient::PostMsg(const CECMsg& msg) {
  CZulMsg* block = m_queue.AllocMsg();
  if (block == nullptr) {
    EC_LOG('e', kClass, this, "CEClient::PostMsg", "message queue full");
    return 8;
  }
  block->WriteUInt32(msg.m_kind);
  msg.Write(*block);
  if (block->Failed()) {
    // A block that is not queued must be given back here, or the queue would have one fewer for
    // good.
    m_queue.FreeMsg(block);
    EC_LOG('e', kClass, this, "CEClient::PostMsg", "message too large");
    return 6;
  }
  m_queue.PostMsg(block);
  return 0;
}

// On success the running flag is already set when this returns, because StartControlThread waits
// for a signal that CtrlRun gives after setting it.
uint32_t CEClient::Open() {
  EC_TRACE(kClass, this, "CEClient::Open", "");
  if (m_flags.load() & EC_FLAG_CTRL_RUNNING) {
    EC_LOG('e', kClass, this, "CEClient::Open", "client already open");
    return 3;
  }
  const uint32_t ret = StartControlThread();
  if (ret != 0) EC_LOG('e', kClass, this, "CEClient::Open", "fail start control thread:ret=%d", ret);
  return ret;
}

uint32_t CEClient::StartControlThread() {
  EC_TRACE(kClass, this, "CEClient::StartControlThread", "");
  // m_ctrlThread is reset only by StopControlThread, so even if the thread has ended by itself,
  // Close must come before the next opening.
  if (m_ctrlThread != 0) {
    EC_LOG('e', kClass, this, "CEClient::StartControlThread", "control task already running!");
    return 7;
  }
  m_queue.Release();
  if (!m_queue.Init(kQueueBlocks, kQueueBlockSize)) return 8;
  if (zul_sem_create(&m_startSignal, 1) != 0) return 9;
  // The thread is not joinable: it gives this signal as its last act.
  if (m_ctrlDone == nullptr && zul_sem_create(&m_ctrlDone, 1) != 0) {
    // Only the start signal is undone. m_ctrlDone is kept from one opening to the next and closed
    // in the destructor.
    zul_sem_close(m_startSignal);
    m_startSignal = nullptr;
    return 9;
  }
  const int ret = zul_thread_create(&m_ctrlThread, &CEClient::CtrlThreadProc, this, 0, 0, 0);
  if (ret != 0) {
    // The create call was given the address of this field; a value left in it would make the next
    // opening fail with 7.
    m_ctrlThread = 0;
    zul_sem_close(m_startSignal);
    m_startSignal = nullptr;
    EC_LOG('e', kClass, this, "CEClient::StartControlThread", "create control thread failed:ret=%d", ret);
    return 9;
  }
  // Waits until the thread has set its id and flags and prepared its timers. CtrlRun does not use
  // the start signal after posting it, so it can be closed here.
  zul_sem_wait(m_startSignal, -1);
  zul_sem_close(m_startSignal);
  m_startSignal = nullptr;
  return 0;
}

void CEClient::CtrlThreadProc(void* arg) { static_cast<CEClient*>(arg)->CtrlRun(); }

// The body of the control thread: it announces itself, handles queued messages one at a time until
// the exit message or a failed wait, then takes down timers and connection. Handlers run here in
// turn, so a slow one delays every message behind it.
void CEClient::CtrlRun() {
  EC_TRACE(kClass, this, "CEClient::CtrlRun", "");
  m_ctrlThreadId = GetCurrentThreadId();
  m_flags &= ~EC_FLAG_CLOSING;
  m_flags |= EC_FLAG_CTRL_RUNNING;
  CtrlInitTimer();
  zul_sem_post(m_startSignal);
  // The settling pause after opening is taken here, not in Open: the caller
  // (the till on its way to the first window) does not wait for it; messages
  // posted meanwhile are queued and taken after it.
  zul_sleep(kOpenPauseMs);

  int remaining = 0;
  for (;;) {
    // Waits only when the last GetMsg reported nothing left. With remaining at 2, for example, the
    // next message is taken at once.
    if (remaining == 0 && m_queue.WaitMsg(-1) != 0) break;
    CZulMsg* block = m_queue.GetMsg(&remaining);
    if (block == nullptr) continue;
    uint32_t kind = 0;
    // A block too short to hold a kind is dropped, since no handler can be chosen for it.
    if (block->ReadUInt32(kind).Failed()) {
      m_queue.FreeMsg(block);
      continue;
    }
    const uint32_t status = m_status.load();
    EC_LOG('i', kClass, this, "CEClient::CtrlRun", "receive msg:msg=%d,status=%d", kind, status);
    // Tested ahead of the handler table, so closing works in any log-in state. Messages still
    // queued behind it are not handled.
    if (kind == ECMSG_EXIT) {
      EC_LOG('i', kClass, this, "CEClient::CtrlRun", "receive exit msg");
      m_queue.FreeMsg(block);
      break;
    }
    // Any packet answers the keep-alives sent so far.
    if (kind == ECMSG_RECV_PACKET) m_unansweredKeepAlives = 0;
    // The fallback stands unless both indexes lie inside the table, so an unknown kind cannot read
    // past its end.
    MSG_HANDLER handler = &CEClient::OnInvalidStatus;
    if (kind < ECMSG_KIND_COUNT && status < EC_STATUS_COUNT)
      handler = CEClientTables::kMsgHandlers[status][kind];
    (this->*handler)(block);
    // Handlers only borrow the block: one that freed it would free it twice, and one that needs
    // the data later must copy it.
    m_queue.FreeMsg(block);
  }

  CtrlCloseTimer();
  CtrlDisconnect();
  // The state is reset before the final signal, because StopControlThread may return, and the
  // client be destroyed, as soon as that signal arrives.
  m_flags &= ~EC_FLAG_CTRL_RUNNING;
  m_status = EC_STATUS_OFFLINE;
  m_ctrlThreadId = 0;
  // Nothing of the client is touched after this.
  zul_sem_post(m_ctrlDone);
}

uint32_t CEClient::Close() {
  EC_TRACE(kClass, this, "CEClient::Close", "");
  // The control thread cannot wait for itself.
  if (OnControlThread()) {
    EC_LOG('e', kClass, this, "CEClient::Close", "close called on control thread");
    return 7;
  }
  return StopControlThread();
}

// Also serves a client that was never opened: the thread part is skipped, the state is reset and
// the result is still 0.
uint32_t CEClient::StopControlThread() {
  m_flags &= ~EC_FLAG_LOGGED_IN;
  m_flags |= EC_FLAG_CLOSING;
  if (m_ctrlThread != 0) {
    EC_LOG('i', kClass, this, "CEClient::StopControlThread", "wait close control thread complete...");
    // The result is ignored, so a log-out that is refused does not hold up closing.
    Logout();
    // The exit message must get through: the control thread frees blocks as it goes.
    CZulMsg* block = nullptr;
    while ((block = m_queue.AllocMsg()) == nullptr) zul_sleep(kBlockRetryMs);
    // The kind is the whole message; CtrlRun acts on it without reading further.
    block->WriteUInt32(ECMSG_EXIT);
    m_queue.PostMsg(block);
    zul_sem_wait(m_ctrlDone, -1);
    // Cleared only after the thread's last signal, which lets StartControlThread create a new one.
    m_ctrlThread = 0;
    EC_LOG('i', kClass, this, "CEClient::StopControlThread", "close control thread success");
  }
  m_status = EC_STATUS_OFFLINE;
  // Automatic reconnection is not in this mask and outlives closing: flags of 0x18 (reconnect and
  // closing) become 0x08.
  m_flags &= ~(EC_FLAG_CTRL_RUNNING | EC_FLAG_CONNECTED | EC_FLAG_CLOSING | EC_FLAG_LOGGED_IN);
  // Comes last because the control thread takes and frees blocks of this queue until it signals
  // its end.
  m_queue.Release();
  return 0;
}
