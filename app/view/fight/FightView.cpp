/*
 * Connects the card table's seats, operation panel and counter to the play controller, and passes
 * each change to the seat view it concerns. create() builds everything hidden;
 * continueInitialize() resets the parts for a hand and shows them, and quitGame() runs that same
 * reset before it empties the seats and hides the view. Seats are found by scanning the three
 * views for a matching player, so callers must expect null for a player who is not placed. Button
 * events arrive through listeners on the view itself. Problem reports gather the state of these
 * parts as text and pass one limiter before they are sent.
 */
#include "app/view/fight/FightView.h"

#include <charconv>

#include "app/control/DebugLog.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardStyleData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/TableCamera.h"
#include "app/view/fight/TuoGuanView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Tweener.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

constexpr double LIU_ZI_RISE_SECONDS = 1;
constexpr double LIU_ZI_START_Y = 40;
constexpr int LIU_ZI_FONT_SIZE = 16;
constexpr int REPORT_TYPE_ERROR = 4;
constexpr int REPORT_TYPE_BANKER = 5;

// The common countdown's grey: each colour the luminance, red and green lifted by one.
std::shared_ptr<platform::ColorMatrixFilter> greyFilter() {
  // The three weights add up to 1, so white keeps its brightness. Red 200, green 100, blue 0 gives
  // 61.72 + 60.94 = 122.66, which becomes 123.66 in red and green and 122.66 in blue; the last
  // matrix row leaves alpha as it is.
  constexpr float r = 0.3086F;
  constexpr float g = 0.6094F;
  constexpr float b = 0.082F;
  return std::make_shared<platform::ColorMatrixFilter>(
      platform::ColorMatrixFilter::Matrix{r, g, b, 0, 1, r, g, b, 0, 1, r, g, b, 0, 0, 0, 0, 0, 1, 0});
}

// Depth-first walk: a node without children ends the branch, and a container that is no timeline
// counts as a single frame. Timelines are left standing on their last frame, so the walk suits
// throwaway pieces, not art already on the table.
void walkFrames(platform::DisplayObject* node) {
  auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(node);
  if (holder == nullptr) {
    return;
  }
  auto* clip = dynamic_cast<platform::Timeline*>(node);
  const int frames = clip != nullptr ? clip->totalFrames() : 1;
  for (int frame = 1; frame <= frames; ++frame) {
    if (clip != nullptr) {
      // The frame is entered before the children are read, because a timeline's children can
      // differ from frame to frame.
      clip->gotoAndStop(frame);
    }
    for (const auto& child : holder->children()) {
      walkFrames(child.get());
    }
  }
}

}  // namespace

// Construction takes two steps because init() hands self() to the play controller and the
// listeners, which needs a shared_ptr that already owns the view.
std::shared_ptr<FightView> FightView::create(platform::Scope& owner, platform::Loop* loop) {
  auto view = std::make_shared<FightView>(owner, loop);
  view->init();
  return view;
}

// Without a loop there is no tweener; tweener_ stays null and must be tested before use, as
// changeLiuZi() does when it falls back to setting the number directly.
FightView::FightView(platform::Scope& owner, platform::Loop* loop)
    : ScopedView(owner),
      loop_(loop),
      tweener_(loop ? std::make_unique<platform::Tweener>(*loop) : nullptr),
      tableCamera_(std::make_unique<TableCamera>(loop)),
      reportSender_(sendAutoReport) {
  setName("fightView");
}

// Defined here, where Tweener and TableCamera are complete types: the header only declares them,
// and the unique_ptr members could not delete them there.
FightView::~FightView() = default;

// When the art is missing an empty sprite takes its place, so init() can go on. The counter's
// parts may then be absent, which is why later code tests _liuZiMc and _liuZiTxt for null.
void FightView::buildArt() {
  mainFightView_ = _lib->getClass("fightView_link");
  if (!mainFightView_) {
    DebugLog::debug("缺少桌子的素材:fightView_link");
    mainFightView_ = std::make_shared<platform::Sprite>();
  }
  _bg = ArtParts::part(mainFightView_, "gameBg");
  _liuZiMc = ArtParts::part(_bg, "liuZiMc");
  _liuZiTxt = ArtParts::textPart(_liuZiMc, "liuZiTxt");
}

void FightView::decodeArt() {
  // Pictures are decoded when a frame that shows them is first entered: the table's pieces are made once here
  // and walked through all their frames, so that the first sit-down and deal decode nothing.
  const auto lib = LibData::instance();
  // Each card is made, walked and disposed within its own turn, so no more than one of these 21
  // cards is alive here at a time.
  for (int id = -1; id <= 19; ++id) {
    auto card = CardView::create(id);
    walkFrames(card->art().get());
    card->dispose();
  }
  for (const char* symbol : {"fightView_link", "littleCard", "jinPaiItem"}) {
    if (auto art = lib->getClass(symbol)) {
      walkFrames(art.get());
      art->dispose();
    }
  }
  // These symbols are only created and disposed, without a walk through their frames. One that the
  // library does not have is skipped.
  for (const char* symbol : {"startImg", "kovSendCardBox", "kovPopTxtMc", "hu_link", "girlhead_right", "girlhead",
                             "boyhead_left", "boyhead"}) {
    if (auto art = lib->getClass(symbol)) {
      art->dispose();
    }
  }
  for (int digit = 0; digit <= 9; ++digit) {
    if (auto art = lib->getClass("time" + std::to_string(digit))) {
      art->dispose();
    }
  }
}

// The order of the addChild calls is the stacking order: table art lowest, then seats, operation
// panel, animations, the winning cards' row, and the automatic-play overlay on top. Moving a call
// changes what covers what.
void FightView::init() {
  buildArt();
  decodeArt();
  addChild(mainFightView_);
  for (int pos = 0; pos < 3; ++pos) {
    auto seat =
        PlayerView::create(scope(), loop_, ArtParts::part(mainFightView_, "userPos" + std::to_string(pos)), pos);
    _userPosArr[static_cast<std::size_t>(pos)] = seat;
    addChild(seat);
  }
  // Made after the three seats, so the controller receives a view whose seat array is already
  // filled.
  _fightVideoControl = std::make_shared<FightVideoControl>(std::static_pointer_cast<FightView>(self()));
  _visibleCardContain = std::make_shared<platform::Sprite>();
  _visibleCardContain->setName("visibleCardContain");
  _visibleCardContain->setY(VISIBLE_CARD_Y);
  _operateBtnList = std::make_shared<FightOperateBtnList>(
      scope(), ArtParts::part(mainFightView_, "fightOperateBtnList"), loop_, tweener_.get());
  addChild(_operateBtnList);
  _operateBtnList->showList();
  _movieContain = std::make_shared<platform::Sprite>();
  _movieContain->setName("movieLayer");
  addChild(_movieContain);
  _fightMovieManager = std::make_shared<FightMovieManager>(scope(), _movieContain, loop_, tweener_.get());
  addChild(_visibleCardContain);
  _tuoGuanView = TuoGuanView::create(scope());
  _tuoGuanView->setVisible(false);
  addChild(_tuoGuanView);
  // Wraps a part that already sits inside the table art, so it needs no addChild of its own.
  _userTimeView = UserTimeView::create(ArtParts::part(mainFightView_, "userTimeView"), loop_, scope());
  if (const auto& art = _userTimeView->UI()) {
    platform::setFilters(*art, platform::FilterList{greyFilter()});
  }
  if (_liuZiMc) {
    _liuZiMc->setVisible(false);
  }
  listenTo(self(), Events::SHOW_BTN, this, &FightView::onShowBtn);
  listenTo(self(), Events::OPERTE_OUT_CARD, this, &FightView::onOperateOutCard);
  listenTo(self(), Events::OUT_MAX_TIMER, this, &FightView::onOutMaxTimer);
  listenTo(self(), Events::DEBUG_SEND_BUG, this, &FightView::onDebugSendBug);
  // The view stays hidden until continueInitialize() shows it.
  setVisible(false);
}

// Null is ignored, which keeps _fightVideoControl set from init() on; continueInitialize(),
// debugSendBug() and dispose() use it without a test.
void FightView::setFightVideoControl(std::shared_ptr<FightVideoControl> control) {
  if (control) {
    _fightVideoControl = std::move(control);
  }
}

void FightView::continueInitialize() {
  if (isDisposed()) {
    return;
  }
  setMouseChildren(true);
  setVisible(true);
  _userTimeView->initialize();
  _fightData->init();
  // Starts the report limit anew with the hand, so the keys given to post() are judged per hand.
  reportLimit_.newHand();
  for (const auto& seat : _userPosArr) {
    seat->continueInitialize();
  }
  _operateBtnList->initialize();
  _tuoGuanView->setVisible(false);
  _fightVideoControl->initialize();
  _visibleCardContain->removeChildren();
  _fightMovieManager->stopAllMovie();
}

// The shared reset also makes the view visible, so the hiding has to come last.
void FightView::quitGame() {
  if (isDisposed()) {
    return;
  }
  continueInitialize();
  // Set after continueInitialize(), because that call runs _fightData->init() and the value has to
  // stand after it.
  _fightData->_isUserOpenCamera = true;
  if (tweener_ && liuZiMovieTxt_) {
    // The rise is stopped before its number is removed, since its end would write the pending
    // value over the "0" set below.
    tweener_->killTweensOf(liuZiMovieTxt_);
  }
  if (liuZiMovieTxt_) {
    liuZiMovieTxt_->removeFromParent();
    liuZiMovieTxt_.reset();
  }
  if (_liuZiTxt) {
    // curLiuZi() reads the counter back from this text, so "0" is also the starting point of the
    // next difference.
    _liuZiTxt->setText("0");
  }
  if (_liuZiMc) {
    _liuZiMc->setVisible(false);
  }
  for (const auto& seat : _userPosArr) {
    seat->userLeaveRoom();
  }
  setVisible(false);
}

// Flag and overlay change together here, so that what the player sees agrees with what _fightData
// reports.
void FightView::showTuoGuan(bool isOn) {
  _fightData->_isTuoGuan = isOn;
  _tuoGuanView->setVisible(isOn);
}

// Only the type "out" is handled; other types and events without ShowBtnData are ignored.
void FightView::onShowBtn(HasDataEvent& e) {
  const auto* data = e.dataAs<ShowBtnData>();
  if (!isDisposed() && data != nullptr && data->type == "out") {
    _operateBtnList->showOutBtn(data->isShow, data->isEnable);
  }
}

// The type text selects the action, and an unknown type does nothing. Playing and eating go to the
// bottom player's seat, while immediateAuto() looks up the own player's.
void FightView::onOperateOutCard(HasDataEvent& e) {
  const auto* data = e.dataAs<OperateOutCardData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  if (data->type == "outCard") {
    outCardRequest("outCardBtn");
  } else if (data->type == "eat") {
    if (const auto down = _fightData->_downUserInfo ? getPlayerFromId(_fightData->_downUserInfo->_chrId) : nullptr) {
      down->eatCheck();
    }
  } else if (data->type == "tuoGuan") {
    // Automatic play is switched on first, so _isTuoGuan is already true when immediateAuto()
    // renews the turn and answers the prompt.
    showTuoGuan(true);
    immediateAuto();
  } else if (data->type == "cancelTuoGuan") {
    showTuoGuan(false);
  }
}

// Does nothing when the own player has no seat at the table. Otherwise a running turn is set
// again, and an open prompt is answered with the options it was last shown with.
void FightView::immediateAuto() {
  const auto& own = _mineData->_userInfo;
  const auto seat = own ? getPlayerFromId(own->_chrId) : nullptr;
  if (!seat) {
    return;
  }
  if (seat->isTurn()) {
    seat->isTurn(true);
  }
  // An open prompt is shown again and answered at once.
  if (_operateBtnList->_isShowOut) {
    // The options are copied before showVulOperate() runs, so the same list serves both calls
    // whatever the panel does with its own.
    const auto options = _operateBtnList->lastOptions();
    _operateBtnList->showVulOperate(true, options);
    _operateBtnList->autoOperate(options);
  }
}

// A refused send leaves seat and button as they were, so the player can choose again. After a
// successful one the seat's operation is turned off and the button stays visible but disabled,
// which prevents a second request from it.
void FightView::outCardRequest(const std::string& source) {
  const auto& down = _fightData->_downUserInfo;
  const auto seat = down ? getPlayerFromId(down->_chrId) : nullptr;
  if (!seat || !seat->sendOutCard(source)) {
    return;
  }
  seat->operate(false);
  _operateBtnList->showOutBtn(true, false);
}

void FightView::rightClick() {
  DebugLog::debug("rightClick................");
  if (isDisposed() || !visible()) {
    return;
  }
  const auto& down = _fightData->_downUserInfo;
  const auto seat = down ? getPlayerFromId(down->_chrId) : nullptr;
  // A right click can come at any moment, so turn and button are both tested here before it counts
  // as a play.
  if (seat && seat->isTurn() && _operateBtnList->outBtnShown()) {
    outCardRequest("rightClick");
  }
}

void FightView::onOutMaxTimer(HasDataEvent&) {
  if (!isDisposed()) {
    showTuoGuan(true);
  }
}

int FightView::positionOf(int seat) const {
  const auto& down = _fightData->_downUserInfo;
  // Seats come from the server: the difference is taken in 64 bits.
  const std::int64_t bottom = down ? down->_btPlayOrd : 0;
  // The second modulo keeps the result in 0 to 2 for negative differences. With wire seat 2 at the
  // bottom, seat 0 gives −2, then 1, upper right; seat 1 gives −1, then 2, upper left. Without a
  // bottom player, wire seat and position are equal.
  return static_cast<int>(((seat - bottom) % 3 + 3) % 3);
}

// _downUserInfo should be set before players are placed: the position is worked out once, here,
// and a later change of the bottom player moves nobody.
void FightView::userJoinRoom(const std::shared_ptr<UserInfo>& userInfo) {
  if (!userInfo || isDisposed()) {
    return;
  }
  // A seat outside 0 to 2 is refused, because positionOf() would fold it onto a valid place: seat
  // 3 would land on seat 0's.
  if (userInfo->_btPlayOrd < 0 || userInfo->_btPlayOrd >= static_cast<int>(_userPosArr.size())) {
    DebugLog::debug("用户[" + userInfo->_nikeName +
                    "]不在座位上,未显示:btSeat=" + std::to_string(userInfo->_btPlayOrd));
    return;
  }
  const auto& seat = _userPosArr[static_cast<std::size_t>(positionOf(userInfo->_btPlayOrd))];
  seat->loadData(userInfo);
  seat->headView()->holdCamera(tableCamera_->forPlayer(*userInfo));
  seat->setVisible(true);
  DebugLog::debug("用户[" + userInfo->_nikeName + "]加入了房间,btSeat=" + std::to_string(userInfo->_btPlayOrd) +
                  ",chrId=" + std::to_string(userInfo->_chrId));
  const auto& down = _fightData->_downUserInfo;
  // A differing desk number is only reported; the player remains placed.
  if (down && userInfo->_desk != down->_desk) {
    debugSendBug("有用户加入房间时，发现桌号和下方用户不一致.userId=" + std::to_string(userInfo->_chrId) +
                 ",downChiId=" + std::to_string(down->_chrId));
  }
}

void FightView::userLeaveRoom(int chrId) {
  const auto seat = getPlayerFromId(chrId);
  if (!seat) {
    logSeats();
    return;
  }
  // The nickname is read before the seat is emptied.
  DebugLog::debug("用户[" + seat->playerData()->_nikeName + "]离开了房间");
  seat->userLeaveRoom();
  // The counter returns to zero with animation: in modes 1 and 3 a displayed 6 sends up "-6".
  resetLiuZi(0, true);
}

void FightView::logSeats() const {
  DebugLog::debug("用户视图数量：" + std::to_string(_userPosArr.size()));
  for (const auto& view : _userPosArr) {
    const auto& p = view->playerData();
    DebugLog::debug(p ? std::to_string(p->_chrId) + "," + p->_nikeName : "null");
  }
}

void FightView::userReady(int seat) {
  const auto view = getPlayerView(seat);
  if (!view) {
    logSeats();
    debugSendBug("收到服务器消息：有玩家已准备。但在客户端找不到该用户.btSeat=" + std::to_string(seat));
    return;
  }
  view->isReady(true);
  const auto& down = _fightData->_downUserInfo;
  // The start button goes away only when the bottom player is the one who is ready; other players'
  // marks leave it alone.
  if (down && view->playerData()->_chrId == down->_chrId) {
    _operateBtnList->showStartBtn(false);
  }
}

void FightView::allReady(bool isReady) {
  for (const auto& seat : _userPosArr) {
    if (seat->playerData()) {
      seat->isReady(isReady);
    }
  }
}

void FightView::updateUser(const UserInfo& userInfo) {
  if (const auto seat = getPlayerFromId(userInfo._chrId)) {
    seat->updateUser(userInfo);
  }
}

void FightView::updateCamera(int remain, const std::vector<std::uint8_t>& bytes) {
  // The conversion to unsigned keeps the shift from spreading a sign bit. 131073 is 2 × 65536 + 1:
  // seat 2, camera open.
  const int seat = static_cast<int>(static_cast<std::uint32_t>(remain) >> 16);
  const bool open = (static_cast<std::uint32_t>(remain) & 0xFFFF) != 0;
  const auto view = getPlayerView(seat);
  if (!view) {
    return;
  }
  view->headView()->camerBt()->setVisible(open);
  // The picture bytes are used only while the camera is open; a closing message just hides the
  // picture.
  if (open) {
    view->headView()->updateCamera(bytes);
  }
}

std::int64_t FightView::curLiuZi() const {
  if (!_liuZiTxt) {
    return 0;
  }
  const std::string text = _liuZiTxt->plainText();
  std::int64_t value = 0;
  // The result code is not needed: text that does not begin with a number, or a number beyond 64
  // bits, leaves value at 0. "-12" gives −12, but "+12" gives 0, as from_chars takes no plus sign.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void FightView::resetLiuZi(std::int64_t value, bool animate) {
  if (isDisposed()) {
    return;
  }
  const int mode = _fightData->_roomMode;
  if (mode == 1 || mode == 3) {
    changeLiuZi(value, animate);
  } else if (_liuZiMc) {
    _liuZiMc->setVisible(false);
  }
}

void FightView::centreLiuZi() {
  if (_liuZiMc) {
    // Uses the width of the moment, so it must run again after each change of text. A counter 120
    // wide goes to x = 900.
    _liuZiMc->setX((SCREEN_WIDTH - _liuZiMc->width()) / 2);
  }
}

void FightView::changeLiuZi(std::int64_t value, bool animate) {
  if (isDisposed() || !_liuZiMc || !_liuZiTxt) {
    return;
  }
  // The difference is taken against the number on display, not a stored value: going from 5 to 8
  // sends up "+3" in red, from 8 to 5 "-3" in white.
  const std::int64_t diff = value - curLiuZi();
  _liuZiMc->setVisible(true);
  centreLiuZi();
  auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_liuZiMc);
  // The number is set directly when nothing changes, when there is no tweener, or when the
  // counter's art cannot hold the rising text as a child.
  if (!animate || diff == 0 || !tweener_ || !holder) {
    _liuZiTxt->setText(std::to_string(value));
    centreLiuZi();
    return;
  }
  // A change while the last one still rises: that one lands at once.
  if (liuZiMovieTxt_) {
    tweener_->killTweensOf(liuZiMovieTxt_);
    liuZiMovieTxt_->removeFromParent();
  }
  auto txt = platform::TextField::create();
  txt->setName("liuZiMovieTxt");
  txt->setAutoSize(true);
  txt->setFontSize(LIU_ZI_FONT_SIZE);
  txt->setTextColor(diff < 0 ? 0xFFFFFF : 0xFF0000);
  txt->setText(diff < 0 ? std::to_string(diff) : "+" + std::to_string(diff));
  txt->setPosition(_liuZiTxt->x(), LIU_ZI_START_Y);
  holder->addChild(txt);
  liuZiMovieTxt_ = txt;
  platform::TweenOptions options;
  options.duration = LIU_ZI_RISE_SECONDS;
  // The counter keeps its old number until the rise ends. Dropping liuZiMovieTxt_ then tells the
  // next change that nothing is rising any more.
  options.onComplete = [this, value] {
    if (isDisposed()) {
      return;
    }
    _liuZiTxt->setText(std::to_string(value));
    centreLiuZi();
    if (liuZiMovieTxt_) {
      liuZiMovieTxt_->removeFromParent();
      liuZiMovieTxt_.reset();
    }
  };
  tweener_->to(txt, {platform::tweenY(txt, _liuZiTxt->y())}, std::move(options), &scope());
}

void FightView::visibleCard(const std::vector<int>& ids) {
  if (isDisposed()) {
    return;
  }
  _visibleCardContain->removeChildren();
  // Spaced and centred by the card's own width: a card's bounds also hold its drop marker, hidden to its left,
  // which would spread the row and pull it off the centre.
  constexpr double step = CardStyleData::CARD_SINGLE_WIDTH + VISIBLE_CARD_GAP;
  double x = 0;
  for (const int id : ids) {
    auto card = CardView::create(id);
    card->setX(x);
    x += step;
    _visibleCardContain->addChild(card);
  }
  // The loop adds a gap after the last card too, and it is taken off here: three cards measure
  // three card widths plus 10. An empty list gives width 0 and simply leaves the row cleared.
  const double rowWidth = ids.empty() ? 0 : x - VISIBLE_CARD_GAP;
  _visibleCardContain->setX((SCREEN_WIDTH - rowWidth) / 2);
}

void FightView::clearAllGetCard() {
  for (const auto& seat : _userPosArr) {
    seat->getCardView().clear();
  }
  _userTimeView->initialize();
}

// Stops the seats' own countdowns only; the common one is reset in clearAllGetCard().
void FightView::stopAllCountTime() {
  for (const auto& seat : _userPosArr) {
    seat->countTime(false);
  }
}

void FightView::clearAllTalk() {
  for (const auto& seat : _userPosArr) {
    seat->talk("null");
  }
}

std::shared_ptr<PlayerView> FightView::getPlayerView(int seat) const {
  for (const auto& view : _userPosArr) {
    if (view->playerData() && view->playerData()->_btPlayOrd == seat) {
      return view;
    }
  }
  return nullptr;
}

// Empty seats are skipped and the first match in screen order wins. Callers must test for null.
std::shared_ptr<PlayerView> FightView::getPlayerFromId(int chrId) const {
  for (const auto& view : _userPosArr) {
    if (view->playerData() && view->playerData()->_chrId == chrId) {
      return view;
    }
  }
  return nullptr;
}

std::shared_ptr<PlayerView> FightView::getPlayerFromName(const std::string& nickname) const {
  for (const auto& view : _userPosArr) {
    if (view->playerData() && view->playerData()->_nikeName == nickname) {
      return view;
    }
  }
  return nullptr;
}

// Takes a screen position, not a wire seat, and returns the view even when nobody sits there; only
// an index outside 0 to 2 gives null.
std::shared_ptr<PlayerView> FightView::getPlayerFromPos(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(_userPosArr.size())) {
    return nullptr;
  }
  return _userPosArr[static_cast<std::size_t>(pos)];
}

int FightView::getUserChrId(int seat) const {
  const auto view = getPlayerView(seat);
  return view ? view->playerData()->_chrId : -1;
}

int FightView::getUserBtSeat(int chrId) const {
  const auto view = getPlayerFromId(chrId);
  return view ? view->playerData()->_btPlayOrd : -1;
}

// The seat must hold a player, since its data is dereferenced untested; both callers check
// playerData() first.
std::string FightView::seatText(const PlayerView& seat) const {
  const auto& p = *seat.playerData();
  return "用户ID=" + std::to_string(p._chrId) + ",用户昵称=" + p._nikeName +
         ",用户座位号=" + std::to_string(p._btPlayOrd) + ",桌号=" + std::to_string(p._desk) +
         ",手牌列表=" + seat.getHandCard() + "进牌列表=" + seat.jinPaiView().getJinCard() +
         "弃牌列表=" + seat.qiPaiView().getQiPaiCard();
}

std::string FightView::getFightInfoStr() const {
  std::string text = "视图中游戏中人数=" + std::to_string(_userPosArr.size()) + "；";
  for (const auto& seat : _userPosArr) {
    if (seat->playerData()) {
      text += seatText(*seat) + "；";
    }
  }
  return text;
}

std::string FightView::getFightUserStr() const {
  std::string text;
  for (const auto& seat : _userPosArr) {
    if (seat->playerData()) {
      text += seat->playerData()->_nikeName + ",";
    }
  }
  return text;
}

void FightView::onDebugSendBug(HasDataEvent& e) {
  if (const auto* data = e.dataAs<DebugBugData>(); data != nullptr && !isDisposed()) {
    debugSendBug(data->value);
  }
}

// Writes the table twice, first from the seat views and then from the hall data, so that a reader
// can compare them. An own player who is not known yet appears as id 0 with an empty nickname.
void FightView::debugSendBug(const std::string& value) {
  const auto& own = _mineData->_userInfo;
  std::string text = std::string("[是否有断线重连]") + (_fightVideoControl->_isHasReconnect ? "true" : "false");
  text += "【问题用户ID=" + std::to_string(own ? own->_chrId : 0) + ",问题用户昵称=" + (own ? own->_nikeName : "") +
          "】【" + value + "】，战斗场景信息如下：";
  text += "prevOutCardId=" + std::to_string(_fightData->_prevOutCard) + ",";
  text += "视图中游戏中人数=" + std::to_string(_userPosArr.size()) + "；";
  int desk = 0;
  for (const auto& seat : _userPosArr) {
    if (seat->playerData()) {
      text += seatText(*seat) + std::string(16, '|');
      // The last occupied seat decides which desk is looked up in the hall data; with no one
      // seated it is desk 0.
      desk = seat->playerData()->_desk;
    }
  }
  const auto players = _hallData->getUAFromTableIndex(desk);
  text += "数据中游戏中人数=" + std::to_string(players.size()) + "；";
  for (const auto& p : players) {
    text += "用户ID=" + std::to_string(p->_chrId) + ",用户昵称=" + p->_nikeName +
            ",用户座位号=" + std::to_string(p->_btPlayOrd) + ",桌号=" + std::to_string(p->_desk) + ",状态" +
            std::to_string(p->_statue);
  }
  text += _hallData->anlyzeDebugRoom();
  // The key contains the failure text while the subject stays the same, so different failures are
  // limited separately.
  post("客户端出错" + value, AutoReport{std::move(text), "客户端出错", REPORT_TYPE_ERROR, false});
}

void FightView::debugErrorFight(const std::string& title) {
  // The title alone is the key, so a repeat with other players or cards still counts as the same
  // report.
  post(title, AutoReport{"【" + title + "】" + getFightInfoStr(), title + "(" + getFightUserStr() + ")",
                         REPORT_TYPE_ERROR, true});
}

void FightView::sendEveryFight() {
  const auto& own = _mineData->_userInfo;
  const auto& down = _fightData->_downUserInfo;
  // The own player must be both the bottom player and the banker, so the other clients at the
  // table send nothing.
  if (!own || !down || own->_chrId != down->_chrId || own->_chrId != _fightData->_bankChrId) {
    return;
  }
  const std::string t = "【庄家(" + own->_nikeName + ")发送的战局】";
  post(t, AutoReport{"【" + t + "】" + getFightInfoStr(), t + "(" + getFightUserStr() + ")", REPORT_TYPE_BANKER, true});
}

// The limiter is asked before the sender is tested, so an admitted key counts even when no sender
// is set.
void FightView::post(const std::string& key, AutoReport report) {
  if (!reportLimit_.admit(key)) {
    return;
  }
  if (reportSender_) {
    reportSender_(report);
  }
}

// beginDispose() lets only the first call through, so a repeated dispose does nothing.
void FightView::dispose() {
  if (!beginDispose()) {
    return;
  }
  _fightVideoControl->dispose();
  for (const auto& seat : _userPosArr) {
    seat->dispose();
  }
  tableCamera_->release();
  _operateBtnList->dispose();
  _fightMovieManager->dispose();
  _tuoGuanView->dispose();
  _userTimeView->dispose();
  if (tweener_ && liuZiMovieTxt_) {
    tweener_->killTweensOf(liuZiMovieTxt_);
  }
  liuZiMovieTxt_.reset();
  // The operation panel and the movie manager hold this tweener as a raw pointer, so it may go
  // only after both are disposed.
  tweener_.reset();
  ScopedView::dispose();
}

}  // namespace app
