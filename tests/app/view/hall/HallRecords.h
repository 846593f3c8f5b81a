/*
 * Makes the player and table records that hall tests feed in, and turns a sent sit-down request
 * back into plain values. Tests build their input with the makers and compare what the hall raised
 * through sent().
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event/SendRequest.h"
#include "app/model/CreateRoomData.h"
#include "app/model/UserInfo.h"

namespace testsupport {

// A player "p<id>" at a desk and chair.
inline std::shared_ptr<app::UserInfo> player(int id, int desk, int chair, int status = 1) {
  auto user = std::make_shared<app::UserInfo>();
  user->_chrId = id;
  user->_nikeName = "p" + std::to_string(id);
  user->_desk = desk;
  user->_btPlayOrd = chair;
  user->_statue = status;
  return user;
}

inline std::shared_ptr<app::CreateRoomData> desk(int id, std::string password = {}, int creator = 0, int vip = 0) {
  auto d = std::make_shared<app::CreateRoomData>();
  d->iTableID = id;
  d->szTableName = "desk" + std::to_string(id);
  d->szPassword = std::move(password);
  d->iUserID = creator;
  d->bVipSort = vip;
  return d;
}

// Ids start at 1: a count of 3 gives tables 1, 2 and 3, and 0 gives an empty list.
inline std::vector<std::shared_ptr<app::CreateRoomData>> numberedDesks(int count) {
  std::vector<std::shared_ptr<app::CreateRoomData>> desks;
  for (int i = 1; i <= count; ++i) {
    desks.push_back(desk(i));
  }
  return desks;
}

// A sent sit-down as numbers, with its password item when it has one.
struct SentSitDown {
  int command = 0;
  int subCommand = 0;
  std::vector<std::int64_t> numbers;
  // Optional, so a request without a password item differs from one with an empty password.
  std::optional<std::string> password;
  int passwordWidth = 0;
};

inline SentSitDown sent(const app::SendRequest& request) {
  SentSitDown out;
  out.command = request.command;
  out.subCommand = request.subCommand;
  // A request without data keeps its two commands and leaves the rest at the defaults.
  if (!request.sendData) {
    return out;
  }
  for (const app::SendItem& item : *request.sendData) {
    // Text items become the password with its field width; the others join numbers in the order
    // sent.
    if (item.type == app::SendItem::TCHAR) {
      out.password = std::get<std::string>(item.data);
      out.passwordWidth = item.len;
    } else {
      out.numbers.push_back(item.number());
    }
  }
  return out;
}

}  // namespace testsupport
