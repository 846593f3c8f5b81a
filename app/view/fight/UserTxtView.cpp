/*
 * Writes a player's name and gold into two text fields of the seat's art. loadData keeps the
 * shared record and fills both, updateUser copies new figures into that record, and initialize
 * lets it go and blanks the texts. Either field may be missing from the art, so it is tested
 * before each write.
 */
#include "app/view/fight/UserTxtView.h"

#include "app/model/UserInfo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace app {

UserTxtView::UserTxtView(const std::shared_ptr<platform::DisplayObject>& art) {
  if (const auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art)) {
    _nameTxt = box->getChildAs<platform::TextField>("nameTxt");
    _goldTxt = box->getChildAs<platform::TextField>("goldTxt");
  }
}

// Whole division drops the rest: 99999999 stays in full, 100000000 gives "10000W" and 123456789
// gives "12345W".
std::string UserTxtView::shortGold(std::int64_t value) {
  return value > SHORT_ABOVE ? std::to_string(value / 10000) + "W" : std::to_string(value);
}

void UserTxtView::loadData(std::shared_ptr<UserInfo> userInfo) {
  _playerData = std::move(userInfo);
  if (!_playerData) {
    initialize();
    return;
  }
  _playerData->getRandomSoundIndex();
  if (_nameTxt) {
    _nameTxt->setText(_playerData->_nikeName);
  }
  if (_goldTxt) {
    _goldTxt->setText(shortGold(_playerData->curGameGold()));
  }
}

// The held record is changed in place, so its other holders see the new figures. The gold text
// comes from the argument and is written even with no player loaded.
void UserTxtView::updateUser(const UserInfo& userInfo) {
  if (_playerData) {
    _playerData->gold(userInfo.curGold());
    _playerData->score(userInfo.curScore());
    _playerData->_winCount = userInfo._winCount;
    _playerData->_lostCount = userInfo._lostCount;
    _playerData->_dogFall = userInfo._dogFall;
    _playerData->_escCount = userInfo._escCount;
  }
  if (_goldTxt) {
    _goldTxt->setText(std::to_string(userInfo.curGameGold()));
  }
}

void UserTxtView::initialize() {
  _playerData.reset();
  if (_nameTxt) {
    _nameTxt->setText("");
  }
  if (_goldTxt) {
    _goldTxt->setText("");
  }
}

void UserTxtView::dispose() {
  initialize();
  _nameTxt.reset();
  _goldTxt.reset();
}

}  // namespace app
