#include "app/view/hall/TableView.h"

#include <algorithm>
#include <string>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/Protocol.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/hall/JoinRule.h"
#include "app/view/hall/TableNumber.h"
#include "app/view/hall/TableStatus.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<TableView> TableView::create() {
  auto row = std::make_shared<TableView>();
  row->setName("deskRender");
  row->art_ = row->_lib->getClass("deskRender_link");
  if (row->art_) {
    row->addChild(row->art_);
    row->mcPlaying_ = ArtParts::part(row->art_, "mcPlaying");
    row->btnJoin_ = ArtParts::part(row->art_, "btnJoin");
    row->vipMark_ = ArtParts::part(row->art_, "vipMark");
    row->txtDeskIdx_ = ArtParts::textPart(row->art_, "txtDeskIdx");
    row->txtName_ = ArtParts::textPart(row->art_, "txtName");
    row->txtBaseScore_ = ArtParts::textPart(row->art_, "txtBaseScore");
    row->txtStarPos_ = ArtParts::textPart(row->art_, "txtStarPos");
  }
  const auto artSize = [](const std::shared_ptr<platform::TextField>& field) {
    return field ? field->defaultFormat().size : 0;
  };
  row->deskIdxSize_ = artSize(row->txtDeskIdx_);
  row->baseScoreSize_ = artSize(row->txtBaseScore_);
  row->starPosSize_ = artSize(row->txtStarPos_);
  if (row->mcPlaying_) {
    platform::setFilters(*row->mcPlaying_, platform::FilterList{PublicFunction::getCmfFilter()});
  }
  row->setPlaying(false);
  return row;
}

TableView::TableView()
    : _lib(LibData::instance()), _mineData(MineData::instance()), _constData(ConstData::instance()) {}

TableView::~TableView() = default;

void TableView::setData(std::shared_ptr<TableStatus> model) {
  data_ = std::move(model);
  vipDeskData_ = data_ ? data_->vipDeskData : nullptr;
  showDesk();
  setPlaying(data_ && data_->bIsPlaying);
}

int TableView::index() const { return vipDeskData_ ? vipDeskData_->iTableID : 0; }

void TableView::showDesk() {
  const CreateRoomData* desk = vipDeskData_.get();
  showNumber(txtDeskIdx_, deskIdxSize_, desk ? "- " + std::to_string(desk->iTableID) + " -" : "");
  if (txtName_) {
    txtName_->setText(desk ? desk->szTableName : "");
  }
  showNumber(txtBaseScore_, baseScoreSize_, desk ? std::to_string(desk->iBaseScore) : "");
  showNumber(txtStarPos_, starPosSize_, desk ? std::to_string(desk->iMinPos) : "");
  if (vipMark_) {
    vipMark_->setVisible(desk && desk->bVipSort != 0);
  }
}

void TableView::showNumber(const std::shared_ptr<platform::TextField>& field, int artSize, const std::string& text) {
  if (!field) {
    return;
  }
  // A number cut to what fits would read as another number (a server's -2147483648 as "474836").
  constexpr int SMALLEST = 10;
  field->setFontSize(artSize);
  field->setText(text);
  const double room = field->fieldWidth() - 2 * platform::TextField::kGutter;
  int size = artSize;
  while (size > SMALLEST && field->textWidth() > room) {
    size = std::max(SMALLEST, std::min(size - 1, static_cast<int>(size * room / field->textWidth())));
    field->setFontSize(size);
  }
}

void TableView::setPlaying(bool isPlay) {
  isPlay_ = isPlay;
  if (mcPlaying_) {
    mcPlaying_->setVisible(isPlay);
  }
  if (btnJoin_) {
    btnJoin_->setVisible(!isPlay);
  }
}

void TableView::setSelected(bool selected) {
  // The row keeps no selection: a tap only joins.
  VirtualListRow::setSelected(false);
  if (selected) {
    doJoinThis();
  }
}

int TableView::ownId() const { return _mineData && _mineData->_userInfo ? _mineData->_userInfo->_chrId : 0; }

int TableView::roomType() const { return _constData && _constData->_roomInfo ? _constData->_roomInfo->_roomType : 0; }

void TableView::doJoinThis() {
  if (!data_ || disposed()) {
    return;
  }
  const JoinOutcome out = JoinRule::tap(*data_, isPlay_, ownId(), roomType());
  switch (out.kind) {
    case JoinOutcome::Kind::Full:
      raise(*this, Events::SHOW_ALERT, AlertData{JoinRule::FULL_TEXT});
      break;
    case JoinOutcome::Kind::AskPassword: {
      const TableCheckPassData data{out.chair, out.tableId};
      raise(*this, Events::CHECK_PASS, data);
      break;
    }
    case JoinOutcome::Kind::SitDown:
      raise(*this, Events::SEND_DATA_TO_SERVER, out.request);
      break;
    default:
      break;
  }
}

void TableView::sitDownSub(int chair) {
  if (data_ && !disposed()) {
    raise(*this, Events::SEND_DATA_TO_SERVER, JoinRule::sitDown(data_, chair, ownId(), roomType()).request);
  }
}

bool TableView::doTickUser(int chair) {
  if (!vipDeskData_ || isPlay_ || disposed()) {
    return false;
  }
  raise(*this, Events::SEND_DATA_TO_SERVER,
        seatActionRequest(ownId(), PublicStaticData::ACTION_TICK,
                          TableNumber::wireNumberOf(roomType(), vipDeskData_->iTableID), chair));
  return true;
}

void TableView::userSitDown(const std::shared_ptr<UserInfo>& player) {
  if (data_) {
    data_->userSitDown(player);
  }
}

void TableView::userStandUp(int chair) {
  if (data_) {
    data_->userStandUp(chair);
  }
}

void TableView::setChairStatus(bool isReady, int chair) {
  if (data_) {
    data_->setChairStatus(chair, isReady);
  }
}

std::shared_ptr<UserInfo> TableView::getChairUserInfo(int chair) const {
  return data_ ? data_->getChairUserInfo(chair) : nullptr;
}

std::vector<int> TableView::getEmptySeatArr() const { return data_ ? data_->getEmptySeatArr() : std::vector<int>{}; }

void TableView::dispose() {
  if (disposed()) {
    return;
  }
  if (data_) {
    data_->dispose();
  }
  data_.reset();
  vipDeskData_.reset();
  PublicFunction::ClearContain(this);
  VirtualListRow::dispose();
}

}  // namespace app
