#include "app/control/fight/FightLogText.h"
#include "app/control/http/FeedbackReport.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/view/windows/AdmitButView.h"

namespace app {

void AdmitButView::debugSendBug(const std::string& value, const std::string& title, int type) {
  FeedbackReport::send(value, title, type);
}

void AdmitButView::debugAllFight(const std::string& value, const std::string& title, int type) {
  FeedbackReport::send(value + getFightStr(), title, type);
}

std::string AdmitButView::getFightStr() {
  const auto fight = FightData::instance();
  const auto& bottom = fight->_downUserInfo;
  return fightLogText(*fight, bottom ? bottom->_nikeName : std::string());
}

}  // namespace app
