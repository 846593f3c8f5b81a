#pragma once

#include "tools/peer/wire/Hex.h"

namespace peer {

// A small player picture for the web service and a webcam-sized frame for the camera server.
Bytes samplePng();
Bytes sampleJpeg();

}  // namespace peer
