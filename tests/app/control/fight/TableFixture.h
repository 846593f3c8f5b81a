#pragma once

// The module's main view with the real table and its play controller, on a manual clock and the built art:
// the own player 4242 "我" on chair 1 of table 3, 乙 (7) on chair 2 and 丙 (8) on chair 0, the table opened
// by an empty desk snapshot. Records what the table raises: reports, sounds, windows, requests.

#include <string>
#include <vector>

#include "app/control/fight/FightVideoControl.h"
#include "app/event/EventData.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/AutoReport.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/UserTimeView.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/UserTalkView.h"
#include "platform/display/FilterRendering.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/control/fight/GameMessages.h"
#include "tests/app/view/ViewFixture.h"

namespace testsupport {

class TableFixture : public ViewFixture {
 protected:
  static constexpr int LEFT = 7;   // 乙, seat 2, upper right
  static constexpr int RIGHT = 8;  // 丙, seat 0, upper left
  static constexpr int OWN_SEAT = 1;

  std::vector<std::string> reports;
  std::vector<std::string> sounds;
  std::vector<std::string> windows;
  std::vector<app::AutoReport> autoReports;

  // The table open with the three players; ownStatus 5 and a snapshot restore a running hand.
  void openTable(int playerStatus = 1, const std::vector<std::uint8_t>& snapshot = {}) {
    startTable();
    join({.id = LEFT, .nick = "乙", .desk = 3, .chair = 2, .status = playerStatus});
    join({.id = RIGHT, .nick = "丙", .desk = 3, .chair = 0, .status = playerStatus});
    join({.id = OWN, .nick = "我", .desk = 3, .chair = OWN_SEAT, .status = playerStatus}, 1);
    receive(3, 1, 0, snapshot);
  }
  // The main view with the real table, nobody placed yet.
  void startTable() {
    start(0, true, false);
    fight().setReportSender([this](const app::AutoReport& report) { autoReports.push_back(report); });
    main->addEventListener(app::Events::DEBUG_SEND_BUG, [this](platform::Event& event) {
      if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::DebugBugData>()) {
        reports.push_back(data->value);
      }
    });
    main->addEventListener(app::Events::PLAY_VOICE, [this](platform::Event& event) {
      if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::PlayVoiceData>()) {
        sounds.push_back(data->soundInfo._linkName);
      }
    });
    main->addEventListener(app::Events::SHOW_WINDOW, [this](platform::Event& event) {
      if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::ShowWindowData>()) {
        windows.push_back(data->type);
      }
    });
  }
  // A sound played, by the end of its address.
  bool played(const std::string& sound) const {
    const std::string tail = sound + ".mp3";
    for (const auto& s : sounds) {
      if (s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0) return true;
    }
    return false;
  }

  // A fresh client: the module's view and singletons made again, nothing recorded yet.
  void restart() {
    view->dispose();
    view.reset();
    testsupport::dropSingletons();
    app::LibData::instance()->setSymbolSource([this](const std::string& name) { return art.space.make(name); });
    room = std::make_shared<app::RoomInfo>();
    main = std::make_shared<platform::Sprite>();
    sent.clear();
    reports.clear();
    sounds.clear();
    windows.clear();
    autoReports.clear();
  }

  app::FightView& fight() { return *view->fightView(); }
  app::FightVideoControl& control() { return *fight().fightVideoControl(); }
  app::McMovieManager& movie() { return *fight().movieManager()->mcMovieManger(); }
  app::FightOperateBtnList& panel() { return *fight().operateBtnList(); }
  app::PlayerView& seat(int id) { return *fight().getPlayerFromId(id); }
  app::FightData& data() { return *app::FightData::instance(); }

  std::string discards(int id) { return seat(id).qiPaiView().getQiPaiCard(); }
  // The card id at the seat's shown-card spot, -2 when none.
  int shownCard(int id) {
    const auto& card = seat(id).getCardView().card();
    return card ? card->_id_t : -2;
  }
  bool shownGlows(int id) {
    const auto& card = seat(id).getCardView().card();
    return card && !platform::filters(*card).empty();
  }
  void game(int sub, const std::vector<std::uint8_t>& payload) { receive(4, sub, 0, payload); }
  // A hand dealt with the own player as banker and these 20 cards; the deal runs to its end.
  void dealt(const std::vector<std::int32_t>& cards, int bankSeat = OWN_SEAT) {
    game(100, gameBegin(bankSeat, cards));
    loop.advance(2000);
  }
  bool sentOf(int command, int sub) const {
    for (const auto& request : sent) {
      if (request.command == command && request.subCommand == sub) return true;
    }
    return false;
  }
  int count(const std::vector<std::string>& list, const std::string& what) const {
    int n = 0;
    for (const auto& entry : list) n += entry == what ? 1 : 0;
    return n;
  }
};

// The banker's twenty cards of the scenario of a dealt hand: two 小一, 小四, 小七 twice.
inline std::vector<std::int32_t> bankerHand() {
  return {0, 0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 9, 10, 11, 12, 13, 15, 16, 18, 19};
}

}  // namespace testsupport
