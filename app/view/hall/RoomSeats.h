#pragma once

#include <memory>
#include <vector>

namespace app {

class CreateRoomData;
class TableListData;
class UserInfo;

// The room's player records put on the hall's chairs. A record says where its player sits and in which
// state; the chairs follow it whenever a record arrives and whenever the tables are made again, so a tap
// never offers a chair the server knows to be taken. The chairs hold the room's own records.
struct RoomSeats {
  // Seats a player who sits, is ready, is cut off or plays (statuses 1, 2, 4, 5): ready also readies the
  // chair, playing marks the table as playing. True when the record made a sit-down.
  static bool seat(TableListData& tables, const std::shared_ptr<UserInfo>& player);
  // Every player of the list, in its order; how many sit-downs that made.
  static int seatAll(TableListData& tables, const std::vector<std::shared_ptr<UserInfo>>& players);
  // New models for the desks that keep what the hall knew: a desk that stays keeps its playing mark, and
  // the players sit again.
  static void rebuild(TableListData& tables, const std::vector<std::shared_ptr<CreateRoomData>>& desks,
                      const std::vector<std::shared_ptr<UserInfo>>& players);
};

}  // namespace app
