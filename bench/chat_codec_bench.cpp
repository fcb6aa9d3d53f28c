// Chat packet encoding and decoding in bytes per second, each beside a memcpy
// of the same image bytes: a chat with a 7,000-byte text and 300 binary bytes,
// and the 12-byte keep-alive request.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chat/chat_packets.h"
#include "chat/login_packets.h"

namespace {

// Fills every field with fixed values, so the chat benchmarks all work on the same packet content.
void FillChat(CECPChat& chat) {
  chat.m_messageId = "5f0c2a9e-8d1b-4c52-9a0e-6b7d3f21c4aa";
  chat.m_sender = "100234";
  chat.m_receiver = "100987";
  chat.m_typeWord = "text";
  chat.m_sendTime = 1718000000;
  std::string text(7000, ' ');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  chat.m_content = text;
  uint8_t binary[300];
  // The cast wraps at 256, so the pattern runs over all byte values: i = 36 gives 253, i = 37
  // gives 4, and i = 73 gives a zero byte.
  for (size_t i = 0; i < sizeof(binary); ++i) binary[i] = static_cast<uint8_t>(i * 7 + 1);
  chat.SetBinaryData(binary, sizeof(binary));
}

// Encodes once with sequence 1 and copies the bytes out, so decoding and copying run on a buffer
// of their own. The size is asked for only after Encode.
template <class T>
std::vector<uint8_t> EncodedImage(T& packet) {
  const uint8_t* image = reinterpret_cast<const uint8_t*>(packet.Encode(1));
  return std::vector<uint8_t>(image, image + packet.GetImageSize());
}

// Every pass encodes under a new sequence number, so no two neighbouring passes have the same
// input. The byte total takes the last pass's size for all of them: 1,000 passes at 12 bytes count
// as 12,000.
template <class T>
void Encode(benchmark::State& state, T& packet) {
  uint32_t sequence = 0;
  size_t size = 0;
  for (auto _ : state) {
    const _ECPACKET* image = packet.Encode(++sequence);
    benchmark::DoNotOptimize(image);
    size = packet.GetImageSize();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

template <class T>
void Decode(benchmark::State& state, T& packet) {
  std::vector<uint8_t> image = EncodedImage(packet);
  // One target takes every decode, so its construction is not timed and each pass after the first
  // writes over an already filled object.
  T target;
  for (auto _ : state) {
    target.Decode(reinterpret_cast<const _ECPACKET*>(image.data()));
    benchmark::DoNotOptimize(target);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

template <class T>
void Copy(benchmark::State& state, T& packet) {
  std::vector<uint8_t> image = EncodedImage(packet);
  // The target has room for ECP_IMAGE_SIZE bytes, and the copy relies on no image being larger.
  std::vector<uint8_t> target(ECP_IMAGE_SIZE);
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.data());
    std::memcpy(target.data(), image.data(), image.size());
    // Acts as an unseen read and write of memory, against the compiler moving the repeated copy
    // out of the loop.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_ChatEncode(benchmark::State& state) {
  CECPChat chat;
  FillChat(chat);
  Encode(state, chat);
}

void BM_ChatDecode(benchmark::State& state) {
  CECPChat chat;
  FillChat(chat);
  Decode(state, chat);
}

// As a receiver does it: a new packet object for every image.
void BM_ChatDecodeIntoNewObject(benchmark::State& state) {
  CECPChat chat;
  FillChat(chat);
  std::vector<uint8_t> image = EncodedImage(chat);
  for (auto _ : state) {
    // Construction and destruction fall inside the timed loop, which is what separates this figure
    // from BM_ChatDecode.
    CECPChat target;
    target.Decode(reinterpret_cast<const _ECPACKET*>(image.data()));
    benchmark::DoNotOptimize(target);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_ChatMemcpy(benchmark::State& state) {
  CECPChat chat;
  FillChat(chat);
  Copy(state, chat);
}

void BM_KeepAliveEncode(benchmark::State& state) {
  CECPKeepAliveReq request;
  Encode(state, request);
}

void BM_KeepAliveDecode(benchmark::State& state) {
  CECPKeepAliveReq request;
  Decode(state, request);
}

void BM_KeepAliveMemcpy(benchmark::State& state) {
  CECPKeepAliveReq request;
  Copy(state, request);
}

}  // namespace

BENCHMARK(BM_ChatEncode);
BENCHMARK(BM_ChatDecode);
BENCHMARK(BM_ChatDecodeIntoNewObject);
BENCHMARK(BM_ChatMemcpy);
BENCHMARK(BM_KeepAliveEncode);
BENCHMARK(BM_KeepAliveDecode);
BENCHMARK(BM_KeepAliveMemcpy);

// Supplies main without a ratio of its own: each codec's bytes per second are read against the
// memcpy row of the same packet.
BENCHMARK_MAIN();
