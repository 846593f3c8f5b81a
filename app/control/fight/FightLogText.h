#pragma once

#include <string>

namespace app {

class FightData;

// The hand's messages as text for the problem reports: each received game message (the entries of
// _fightListArr: GameBeginRecord for 100, TurnRecord for 80 and 111, AnimationRecord for 115, GameEndRecord
// for 104, each as a value or a shared_ptr), then the game requests this client sent, under the bottom
// player's nickname.
std::string fightLogText(const FightData& fight, const std::string& bottomNickname);

}  // namespace app
