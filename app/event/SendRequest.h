#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/wire/SendItem.h"

namespace app {

// The data of SEND_DATA_TO_SERVER: what to send and where.
struct SendRequest {
  // Absent on a request that carries no send list at all (it is dropped); an empty list is sent.
  std::optional<std::vector<SendItem>> sendData;
  int command = 0;
  int subCommand = 0;
  // "camera" on webcam frames, which go to the camera link only.
  std::string typer;
  // A label some senders set; it stays with the request in the sent-message log.
  std::string type;
};

}  // namespace app
