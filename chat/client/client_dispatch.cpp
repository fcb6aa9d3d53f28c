// The handler tables. A row not named holds OnInvalidStatus (messages) or
// no handler (packets): the message or packet is logged and dropped.
#include "chat/client/client_dispatch.h"

// Maps the client's log-in state and incoming message kind, or a packet's type, to the CEClient
// member function that deals with it. Both tables are read-only and searched by position: the
// first by state and then kind, the second by packet type alone. The same message can thus take
// different paths: kind 2 goes to logining_recvPacket, online_recvPacket or logouting_recvPacket,
// and while offline it ends at OnInvalidStatus. Nothing here calls a handler; the code that looks
// one up must keep its index inside the table and allow for a null packet entry.
const CEClientTables::MsgHandlerTable CEClientTables::kMsgHandlers = {{
    // offline
    Handling({
        {1, &CEClient::offline_exitRecv},
        {3, &CEClient::offline_onTimer},
        {4, &CEClient::offline_register},
        {9, &CEClient::offline_loginReq},
    }),
    // logining
    Handling({
        {1, &CEClient::offline_exitRecv},
        {2, &CEClient::logining_recvPacket},
        {3, &CEClient::logining_onTimer},
    }),
    // online
    Handling({
        {1, &CEClient::online_exitRecv},
        {2, &CEClient::online_recvPacket},
        {3, &CEClient::online_onTimer},
        {6, &CEClient::online_getUser},
        {7, &CEClient::online_setUser},
        {8, &CEClient::online_searchUser},
        {10, &CEClient::online_logoutReq},
        {11, &CEClient::online_changeStatus},
        {12, &CEClient::online_addContact},
        {13, &CEClient::online_replyAddContact},
        {14, &CEClient::online_removeContact},
        {15, &CEClient::online_listContact},
        {16, &CEClient::online_chat},
        {17, &CEClient::online_groupChat},
        {18, &CEClient::online_listOfflineChats},
        {19, &CEClient::online_addGroup},
        {20, &CEClient::online_getGroup},
        {21, &CEClient::online_setGroup},
        {22, &CEClient::online_listGroup},
        {23, &CEClient::online_listGroupMembers},
        {25, &CEClient::online_quitGroup},
        {26, &CEClient::online_giveGroupAdmin},
        {27, &CEClient::online_acceptGroupAdmin},
        {28, &CEClient::online_rejectGroupAdmin},
        {29, &CEClient::online_addGroupMember},
        {30, &CEClient::online_removeGroupMember},
        {31, &CEClient::online_createCall},
        {32, &CEClient::online_leaveCall},
        {33, &CEClient::online_acdLogin},
        {34, &CEClient::online_acdLogout},
        {35, &CEClient::online_acdChangeStatus},
        {36, &CEClient::online_acdCallAgent},
        {37, &CEClient::online_acdAcceptCall},
        {38, &CEClient::online_acdRejectCall},
        {39, &CEClient::online_acdEndCall},
    }),
    // logouting
    Handling({
        {1, &CEClient::online_exitRecv},
        {2, &CEClient::logouting_recvPacket},
        {3, &CEClient::logouting_onTimer},
    }),
}};

// The position is the packet type, so the trailing numbers must stay in step with the entries.
// Leaving one out moves the later handlers down a type, and the compiler accepts it because the
// unfilled tail becomes null: without the null for type 18, online_onChangeStatusRes would take
// type 18 instead of 19. One entry too many fails to compile. A caller must check that the type is
// below 78 before indexing, and test the entry for null before calling through it.
const CEClient::PACKET_HANDLER CEClientTables::kPacketHandlers[EC_PACKET_TYPE_COUNT] = {
    nullptr,                                       // 0
    nullptr,                                       // 1
    &CEClient::online_onKeepAliveAns,              // 2
    nullptr,                                       // 3
    nullptr,                                       // 4
    nullptr,                                       // 5
    nullptr,                                       // 6
    nullptr,                                       // 7
    &CEClient::online_onGetUserAns,                // 8
    nullptr,                                       // 9
    &CEClient::online_onSetUserAns,                // 10
    nullptr,                                       // 11
    &CEClient::online_onSearchUserAns,             // 12
    nullptr,                                       // 13
    nullptr,                                       // 14
    nullptr,                                       // 15
    nullptr,                                       // 16
    &CEClient::online_onForceLogoutNotify,         // 17
    nullptr,                                       // 18
    &CEClient::online_onChangeStatusRes,           // 19
    nullptr,                                       // 20
    &CEClient::online_onAddContactAns,             // 21
    nullptr,                                       // 22
    &CEClient::online_onReplyAddContactAns,        // 23
    nullptr,                                       // 24
    &CEClient::online_onRemoveContactAns,          // 25
    nullptr,                                       // 26
    &CEClient::online_onListContactAns,            // 27
    &CEClient::online_onContactInfoNotify,         // 28
    &CEClient::online_onChat,                      // 29
    &CEClient::online_onGroupChat,                 // 30
    &CEClient::online_onChatReceipt,               // 31
    nullptr,                                       // 32
    &CEClient::online_onListOfflineChatAns,        // 33
    nullptr,                                       // 34
    &CEClient::online_onAddGroupAns,               // 35
    nullptr,                                       // 36
    &CEClient::online_onDeleteGroupAns,            // 37
    nullptr,                                       // 38
    &CEClient::online_onGetGroupAns,               // 39
    nullptr,                                       // 40
    &CEClient::online_onSetGroupAns,               // 41
    nullptr,                                       // 42
    &CEClient::online_onGiveGroupAdminAns,         // 43
    nullptr,                                       // 44
    &CEClient::online_onReplyBecomeGroupAdminAns,  // 45
    nullptr,                                       // 46
    &CEClient::online_onListGroupAns,              // 47
    nullptr,                                       // 48
    &CEClient::online_onListGroupMembersAns,       // 49
    nullptr,                                       // 50
    &CEClient::online_onJoinGroupAns,              // 51
    nullptr,                                       // 52
    &CEClient::online_onQuitGroupAns,              // 53
    nullptr,                                       // 54
    &CEClient::online_onAddGroupMemberAns,         // 55
    nullptr,                                       // 56
    &CEClient::online_onRemoveGroupMemberAns,      // 57
    nullptr,                                       // 58
    &CEClient::online_onCreateCallAns,             // 59
    &CEClient::online_onInviteCallReq,             // 60
    nullptr,                                       // 61
    &CEClient::online_onEndCallNotify,             // 62
    nullptr,                                       // 63
    &CEClient::online_onAcdLoginAns,               // 64
    nullptr,                                       // 65
    &CEClient::online_onAcdLogoutNotify,           // 66
    nullptr,                                       // 67
    &CEClient::online_onAcdStatusNotify,           // 68
    nullptr,                                       // 69
    &CEClient::online_onAcdCallAgentAnswer,        // 70
    &CEClient::online_onAcdAcceptCallReq,          // 71
    nullptr,                                       // 72
    &CEClient::online_onAcdCallConnectNotify,      // 73
    &CEClient::online_onAcdAcceptCallNotify,       // 74
    nullptr,                                       // 75
    &CEClient::online_onAcdEndCallNotify,          // 76
    nullptr,                                       // 77
};
