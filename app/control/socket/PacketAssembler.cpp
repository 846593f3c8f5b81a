/*
 * Cuts a byte stream into packets by the length in each header. append adds bytes at the end of
 * one buffer, and next reads from readPos_, first a header and then its payload; callers repeat
 * next until it gives none. A header whose payload is incomplete waits in pending_ between calls,
 * already counted as consumed. Once a header exceeds the limit, both methods do nothing until
 * reset.
 */
#include "app/control/socket/PacketAssembler.h"

#include "platform/codec/ByteOrder.h"

namespace app {
namespace {

std::uint32_t readWord(const std::uint8_t* p) { return platform::loadLittleEndian32(p); }

void appendWord(std::vector<std::uint8_t>& out, std::uint32_t value) { platform::appendLittleEndian(out, value, 4); }

// Bytes already consumed are dropped from the front once they outweigh what is left.
constexpr std::size_t COMPACT_THRESHOLD = 64 * 1024;

}  // namespace

// The caller must have made sure that 16 bytes are readable; next does so through buffered().
PacketHeader PacketHeader::read(const std::uint8_t* bytes) {
  return {readWord(bytes), readWord(bytes + 4), readWord(bytes + 8), readWord(bytes + 12)};
}

void PacketHeader::appendTo(std::vector<std::uint8_t>& out) const {
  appendWord(out, mainCommand);
  appendWord(out, subCommand);
  appendWord(out, remain);
  appendWord(out, totalLength);
}

void PacketAssembler::append(const std::uint8_t* data, std::size_t size) {
  if (broken_ || size == 0) {
    return;
  }
  compact();
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<PacketAssembler::Packet> PacketAssembler::next() {
  if (broken_) {
    return std::nullopt;
  }
  if (!pending_) {
    if (buffered() < PacketHeader::SIZE) {
      return std::nullopt;
    }
    const PacketHeader header = PacketHeader::read(buffer_.data() + readPos_);
    const auto total = static_cast<std::int32_t>(header.totalLength);
    // Lengths that read as negative skip this limit and become empty packets below: 0xFFFFFFFF
    // reads as -1, which gives a payload length of -17.
    if (total >= 0 && header.totalLength > maxTotalLength_) {
      broken_ = true;
      return std::nullopt;
    }
    readPos_ += PacketHeader::SIZE;
    // The total includes the header, so 20 means 4 payload bytes. The 64-bit subtraction keeps a
    // very negative total from overflowing.
    const std::int64_t payloadLength = std::int64_t{total} - static_cast<std::int64_t>(PacketHeader::SIZE);
    if (payloadLength <= 0) {
      return Packet{header, {}};
    }
    pending_ = header;
    pendingPayload_ = static_cast<std::size_t>(payloadLength);
  }
  if (buffered() < pendingPayload_) {
    return std::nullopt;
  }
  const std::uint8_t* start = buffer_.data() + readPos_;
  // The payload is copied out, because a later append may move or erase the buffer it lies in.
  Packet packet{*pending_, std::vector<std::uint8_t>(start, start + pendingPayload_)};
  readPos_ += pendingPayload_;
  pending_.reset();
  pendingPayload_ = 0;
  return packet;
}

void PacketAssembler::reset() {
  buffer_.clear();
  readPos_ = 0;
  pending_.reset();
  pendingPayload_ = 0;
  broken_ = false;
}

void PacketAssembler::compact() {
  if (readPos_ == 0) {
    return;
  }
  if (readPos_ == buffer_.size()) {
    buffer_.clear();
    readPos_ = 0;
  } else if (readPos_ >= COMPACT_THRESHOLD && readPos_ * 2 >= buffer_.size()) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
    readPos_ = 0;
  }
}

}  // namespace app
