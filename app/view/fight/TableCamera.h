#pragma once

#include <memory>

namespace platform {
class Camera;
class Loop;
}  // namespace platform

namespace app {

class UserInfo;

// The machine's camera at the table, made on first use from the setting "camera" ("none", "v4l2" or
// "synthetic") and only when the player agreed to camera use and the room has a camera server. The table
// hands it to the head of the seat that shows the own player and to no other, so only that head sends frames.
class TableCamera {
 public:
  explicit TableCamera(platform::Loop* loop);
  ~TableCamera();
  TableCamera(const TableCamera&) = delete;
  TableCamera& operator=(const TableCamera&) = delete;

  // What the head of a seat that now shows this player holds: the camera for the own player, none for others.
  platform::Camera* forPlayer(const UserInfo& player);
  // Lets the device go; the heads must have let go of it first.
  void release();

 private:
  platform::Loop* loop_;
  std::unique_ptr<platform::Camera> camera_;
};

}  // namespace app
