#pragma once

#include <mutex>

#include "tools/peer/Recorder.h"

namespace peer {

// One line per packet (decoded by its layout), web call and connection, on standard error.
class Tracer : public RecorderListener {
 public:
  void packet(const RecordedPacket& p) override;
  void webCall(const WebCall& call) override;
  void event(const LinkEvent& e) override;

  // "2/3 {"userId":80358,...}" or the hex when the peer knows no layout.
  static std::string describe(const Packet& packet, bool fromClient);

 private:
  std::mutex mutex_;
};

}  // namespace peer
