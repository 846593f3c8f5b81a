/*
 * Shows how a hand ended: a result table when there is a winning seat, otherwise a banner that
 * closes by itself. create() builds the window and then calls draw(), which reads the result from
 * the shared fight data and chooses between the two. The continue button and the banner's timer
 * both end in closeWithReady(), which announces the closing with a ready flag before the window
 * asks to close. The rest button sends a stand-up request instead and raises no such event.
 */
#include "app/view/windows/GameEndView.h"

#include "app/control/DebugLog.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/FightRecords.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

constexpr const char* MELD_CARD = "jinPaiItem";

void setText(const std::shared_ptr<platform::DisplayObject>& art, std::string_view name, const std::string& text) {
  // An art without the named field is passed over, so one missing text does not stop the rest of
  // the table.
  if (const auto field = ArtParts::textPart(art, name)) {
    field->setText(text);
  }
}

// The children of a container part, every one hidden; none when the art lacks the part.
std::shared_ptr<platform::DisplayObjectContainer> hiddenList(const std::shared_ptr<platform::DisplayObject>& art,
                                                             std::string_view name) {
  // Casting a null pointer gives null, so a missing part and a part that is no container both end
  // in the log line below.
  auto list = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(art, name));
  if (!list) {
    DebugLog::debug("结算窗口缺少素材:" + std::string(name));
    return nullptr;
  }
  // Callers show again just the children they fill, so unused places stay invisible.
  for (const auto& child : list->children()) {
    child->setVisible(false);
  }
  return list;
}

}  // namespace

std::shared_ptr<GameEndView> GameEndView::create(platform::Scope& owner, platform::Loop* loop) {
  auto window = std::make_shared<GameEndView>(owner, loop);
  window->build();
  window->draw();
  return window;
}

GameEndView::GameEndView(platform::Scope& owner, platform::Loop* loop)
    : AbstractWindowsView(owner, true, true, false, false), loop_(loop) {
  setWindowName(NAME);
}

GameEndView::~GameEndView() = default;

std::string GameEndView::gainText(std::int64_t gain) {
  if (gain > 0) {
    return "+" + std::to_string(gain);
  }
  // The size of the most negative gain does not fit in its own type.
  return "-" + std::to_string(0 - static_cast<std::uint64_t>(gain));
}

std::vector<GameEndView::FanRow> GameEndView::fanRows(const GameEndRecord& record, int roomMode) {
  std::vector<FanRow> rows;
  for (std::size_t slot = 0; slot < record.xiArray.size(); ++slot) {
    const int v = record.xiArray[slot];
    if (v <= 0) {
      continue;
    }
    const bool multiplies = FightStaticData::isMultiplyingFan(static_cast<int>(slot), roomMode);
    // Frames count from 1 and slots from 0: a 2 in slot 4 gives frame 5 with the text "x2" if that
    // fan multiplies in this room mode, otherwise "+2".
    rows.push_back({static_cast<int>(slot) + 1, (multiplies ? "x" : "+") + std::to_string(v)});
  }
  return rows;
}

std::string GameEndView::meldLabel(int cardType) {
  switch (cardType) {
    case FightStaticData::TYPE_SHUN_CHI:
      return "chi";
    case FightStaticData::TYPE_KE:
      return "wei";
    case FightStaticData::TYPE_KE_PENG:
      return "peng";
    case FightStaticData::TYPE_BU:
      return "tuanYuan";
    case FightStaticData::TYPE_KE_BU:
      return "tuanYuan2";
    case FightStaticData::TYPE_TURN:
      return "zw";
    default:
      // An empty label tells drawMelds() to leave the slot on the frame it is on.
      return {};
  }
}

void GameEndView::InitView() {
  AbstractWindowsView::InitView();
  gameEndMc_ = addArt(ART);
  huangZhuangMc_ = _lib->getClass(BANNER);
  if (!huangZhuangMc_) {
    DebugLog::debug(std::string("缺少窗口素材:") + BANNER);
    return;
  }
  // Stays hidden until draw() has decided. The banner is a child of the window and not of the
  // table art, so either can be hidden without the other.
  huangZhuangMc_->setVisible(false);
  huangZhuangMc_->setPosition((PublicStaticData::STAGE_W - huangZhuangMc_->width()) / 2,
                              (PublicStaticData::STAGE_H - huangZhuangMc_->height()) / 2);
  addChild(huangZhuangMc_);
}

void GameEndView::GetName() {
  if (auto bg = ArtParts::part(gameEndMc_, "bg")) {
    dragArea = std::move(bg);
  }
  restBtn_ = ArtParts::part(gameEndMc_, "restBtn");
  continueBtn_ = ArtParts::part(gameEndMc_, "continueBtn");
}

void GameEndView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(continueBtn_, platform::PointerEvent::kClick, [this](platform::Event&) { onContinue(); });
  listen(restBtn_, platform::PointerEvent::kClick, [this](platform::Event&) { onRest(); });
}

void GameEndView::draw() {
  const auto& end = _fightData->_gameEndOb;
  // Seat 0 is a valid winner; a missing record or a negative seat means that nobody won.
  if (end && end->huBtSeat >= 0) {
    drawRows();
  } else {
    showHuangZhuang();
  }
}

void GameEndView::drawRows() {
  if (gameEndMc_) {
    gameEndMc_->setVisible(true);
  }
  if (huangZhuangMc_) {
    huangZhuangMc_->setVisible(false);
  }
  // Not const, because the count below is corrected in the shared record itself.
  GameEndRecord& end = *_fightData->_gameEndOb;
  const auto& rows = _fightData->_balanceList;
  // The art's fields are numbered from 1, so the first entry fills "n1" and "s1". Entries after
  // the third are not shown, and one without user info gets an empty name.
  for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
    const std::string row = std::to_string(i + 1);
    setText(gameEndMc_, "n" + row, rows[i]._userInfo ? rows[i]._userInfo->_nikeName : std::string());
    setText(gameEndMc_, "s" + row, gainText(rows[i]._addGold));
  }
  drawMelds(end.cpgDataListOb.cpgDataListArr);
  drawFans(end);
  const auto& room = _constData->_roomInfo;
  // Without room info the "jiFen" frame is chosen, as for a room that is not a gold room.
  ArtParts::gotoAndStop(ArtParts::part(gameEndMc_, "goldMc").get(), room && room->_isGoldRoom ? "jinBi" : "jiFen");
  // A negative count is shown as 0 and also written back, so later readers of the record see 0 as
  // well.
  if (end.allLiuZi < 0) {
    end.allLiuZi = 0;
  }
  setText(gameEndMc_, "liuZiTxt", std::to_string(end.allLiuZi));
}

void GameEndView::drawMelds(const std::vector<CpgData>& melds) {
  const auto slots = hiddenList(gameEndMc_, "cardListContain");
  if (!slots) {
    return;
  }
  for (std::size_t k = 0; k < melds.size(); ++k) {
    // The art has a fixed number of places: further melds are logged once and left out.
    if (k >= slots->children().size()) {
      DebugLog::debug("结算窗口的牌组位置不够:" + std::to_string(melds.size()));
      break;
    }
    const CpgData& meld = melds[k];
    const auto slot = slots->children()[k];
    slot->setVisible(true);
    if (const std::string label = meldLabel(meld._cardType); !label.empty()) {
      ArtParts::gotoAndStop(slot.get(), label);
    }
    const auto huXi = ArtParts::textPart(slot, "huXiTxt");
    if (huXi) {
      huXi->setText(std::to_string(meld._huXi));
    }
    auto row = std::make_shared<platform::Sprite>();
    row->setName("cardRow");
    double x = 0;
    for (const int card : meld._cardArr) {
      // Codes that are no card face, or whose art is missing, are skipped without a gap, since x
      // moves on only after an item is placed.
      auto item = CardCode::isFace(card) ? _lib->getClass(MELD_CARD) : nullptr;
      if (!item) {
        continue;
      }
      if (const auto back = ArtParts::part(item, "invisibleCard")) {
        back->setVisible(false);
      }
      ArtParts::gotoAndStop(ArtParts::part(item, "visibleCard").get(), CardCode::orgNum(card));
      item->setX(x);
      // Neighbours overlap by 2: items 40 wide stand at 0, 38 and 76.
      x += item->width() - 2;
      row->addChild(item);
    }
    const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(slot);
    // With no card drawn the empty row is dropped, but the slot stays visible with its label and
    // number.
    if (!container || row->numChildren() == 0) {
      continue;
    }
    if (huXi) {
      // The cards start 1 to the right of the number's field, level with its top.
      row->setPosition(huXi->x() + huXi->width() + 1, huXi->y());
    }
    // Sized only once it is filled, because setting the width scales what the row holds. Four
    // cards are fitted into 4 * MELD_CARD_SIZE, whatever size their art has.
    row->setWidth(MELD_CARD_SIZE * row->numChildren());
    row->setHeight(MELD_CARD_SIZE);
    container->addChild(row);
  }
}

void GameEndView::drawFans(const GameEndRecord& record) {
  setText(gameEndMc_, "yingXiTxt", std::to_string(record.yingXi));
  if (const auto list = hiddenList(gameEndMc_, "fanListContain")) {
    // The rows hold only fans with a positive value, so they fill the places from the top without
    // gaps; the frame, not the place, tells which fan it is.
    const std::vector<FanRow> rows = fanRows(record, _fightData->_roomMode);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i >= list->children().size()) {
        DebugLog::debug("结算窗口的番位置不够:" + std::to_string(rows.size()));
        break;
      }
      const auto& row = list->children()[i];
      row->setVisible(true);
      ArtParts::gotoAndStop(row.get(), rows[i].frame);
      setText(row, "fanShuTxt", rows[i].text);
    }
  }
  // The total is taken from the record, so it does not shrink when there were too few places for
  // the rows.
  setText(gameEndMc_, "huXiTxt", std::to_string(record.fanTotal(_fightData->_roomMode)));
}

void GameEndView::showHuangZhuang() {
  if (gameEndMc_) {
    // This hides the buttons as well, as they are parts of that art, and leaves the timer below to
    // close the window.
    gameEndMc_->setVisible(false);
  }
  if (huangZhuangMc_) {
    huangZhuangMc_->setVisible(true);
  }
  // Without a loop no timer starts, and the banner stays until something else closes the window.
  if (loop_ != nullptr) {
    scope().callLater(*loop_, HUANG_ZHUANG_MS, [this] { closeWithReady(false); });
  }
}

void GameEndView::onContinue() {
  if (!isDisposed()) {
    closeWithReady(true);
  }
}

void GameEndView::onRest() {
  if (isDisposed()) {
    return;
  }
  const auto keep = self();
  const auto& own = _mineData->_userInfo;
  const auto& down = _fightData->_downUserInfo;
  // The character id comes from the player's own data, the desk and seat from the fight data. If
  // either is missing, no request goes out, but the window still closes.
  if (own && down) {
    raise(*this, Events::SEND_DATA_TO_SERVER,
          seatActionRequest(own->_chrId, PublicStaticData::ACTION_STAND_UP, down->_desk, down->_btPlayOrd));
  } else {
    DebugLog::debug("结算窗口站起时没有桌子上的玩家信息");
  }
  // The request's handlers may have closed the window already; the reference held above keeps this
  // test valid even then.
  if (!isDisposed()) {
    SendCloseHandle();
  }
}

void GameEndView::closeWithReady(bool isNeedReady) {
  const auto keep = self();
  // Raised before closing, so handlers run while the window is still open. One of them may close
  // it, which is why the state is tested again afterwards.
  raise(*this, Events::GAME_END_CLOSE, GameEndCloseData{isNeedReady});
  if (!isDisposed()) {
    SendCloseHandle();
  }
}

void GameEndView::Dispose() {
  if (isDisposed()) {
    return;
  }
  gameEndMc_.reset();
  huangZhuangMc_.reset();
  restBtn_.reset();
  continueBtn_.reset();
  AbstractWindowsView::Dispose();
}

}  // namespace app
