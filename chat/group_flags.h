// The flag mask of a group's texts: which of its name, board, administrator
// and member nick a group packet or a group notice carries.
#pragma once

#include <cstdint>

enum : uint32_t {
  ECP_GROUP_NAME = 0x01,
  ECP_GROUP_BOARD = 0x02,
  ECP_GROUP_ADMIN = 0x04,
  ECP_GROUP_NICK = 0x08,  // the group packets' fourth text, m_extra3
};
