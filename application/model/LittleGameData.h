#pragma once

#include <string>

namespace application {

// One small game of littleGame.json.
struct LittleGameData {
  int _id = 0;
  std::string _name;
  int _useTimes = 0;
  std::string _des;
  // The package's file stem.
  std::string _lbxAddress;
  std::string _imgAddress;
  int _w = 0;
  int _h = 0;
};

}  // namespace application
