// Every packet class of the chat protocol, each with a blank object and one
// whose every body field holds a distinct, non-default value: the fixture of
// the round-trip and malformed-input tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chat/packet.h"

struct PacketCase {
  std::string name;
  std::function<std::unique_ptr<CECPacket>()> blank;
  std::function<std::unique_ptr<CECPacket>()> filled;
  std::function<std::unique_ptr<CECPacket>(const CECPacket&)> copy;
  std::function<void(CECPacket& target, const CECPacket& source)> assign;
};

const std::vector<PacketCase>& AllPacketCases();

inline void PrintTo(const PacketCase& c, std::ostream* out) { *out << c.name; }

// The bytes to send after Encode: the header and the body it announces.
std::vector<uint8_t> ImageBytes(const _ECPACKET* image);
