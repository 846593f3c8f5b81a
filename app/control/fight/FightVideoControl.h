#pragma once

#include <memory>
#include <vector>

#include "app/view/GetSingleClassSprite.h"

namespace app {

class FightView;
struct SocketData;
struct TableSnapshot;

// The table's play controller: replays the game messages on the table view. While it plays an animation
// that later messages must not overtake it is busy, and the message queue waits; the end of such a phase
// raises BUSYING_OVER on the table view.
//
// This is the least the message queue needs: the busy flag, its end, the table reset and the net-cut
// marks; the replay of the game messages comes with the card table.
class FightVideoControl : public GetSingleClassSprite {
 public:
  explicit FightVideoControl(const std::shared_ptr<FightView>& fightView);
  ~FightVideoControl() override;

  // The table was rebuilt from a desk snapshot after a reconnection (told in problem reports).
  bool _isHasReconnect = false;

  bool isBusying() const { return _isBusying; }
  void isBusying(bool busy) { _isBusying = busy; }

  // A game message (main command 4) for the shown table.
  virtual void handleServerData(const SocketData& data);
  // Restores a running hand from a desk snapshot; goes busy never.
  virtual void reconnect(const TableSnapshot& snapshot);
  // The net-cut mark of the seat of that player.
  void handleNetStatus(int userId, bool isCut);
  // Ends a busy phase: busy off, then BUSYING_OVER.
  void handleSaveAct();
  // The table reset: busy off without BUSYING_OVER.
  virtual void initialize();
  void dispose() override;

 protected:
  std::shared_ptr<FightView> fightView() const { return fightView_.lock(); }

 private:
  std::weak_ptr<FightView> fightView_;
  bool _isBusying = false;
};

}  // namespace app
