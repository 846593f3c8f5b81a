/*
 * Connects the chat's input field and history view with the server and the shared chat history.
 * Typed text goes from sendHandle() through splitPrivate() either to sendMsgSub() or out as a
 * private message event. Received records enter by addMsg(), which turns them into mark-up, stores
 * them in the hall data and shows them through handleChatSub(). The history is shared state
 * outside this view, so it can hold more records than are shown, and updateChat() rebuilds the
 * view from it.
 */
#include "app/view/fight/FightChatView.h"

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/UserInfo.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/Protocol.h"
#include "app/view/common/PublicData.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/common/RichTextSwitch.h"
#include "app/view/common/RichTxtVector.h"
#include "app/view/fight/ChatLine.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

constexpr std::size_t CHAT_MAX_LINE = PublicData::CHAT_MAX_LINE;
constexpr std::size_t CHAT_KEPT_LINES = 50;
constexpr int ENTER_CODE = 13;

}  // namespace

std::shared_ptr<FightChatView> FightChatView::create(platform::Scope& owner, platform::Loop& loop,
                                                     std::shared_ptr<platform::DisplayObjectContainer> chatArt) {
  auto view = std::make_shared<FightChatView>(owner, loop);
  view->init(std::move(chatArt));
  return view;
}

FightChatView::FightChatView(platform::Scope& owner, platform::Loop& loop) : ScopedView(owner), loop_(loop) {}

void FightChatView::init(std::shared_ptr<platform::DisplayObjectContainer> chatArt) {
  art_ = std::move(chatArt);
  if (art_) {
    // The view takes over the art's place and the art moves to its origin, so the chat stays where
    // the art was and the history view can be placed relative to it.
    setPosition(art_->x(), art_->y());
    art_->setPosition(0, 0);
    addChild(art_);
    inputTxt_ = std::dynamic_pointer_cast<platform::TextField>(art_->getChildByName("inputTxt"));
    sendBtn_ = art_->getChildByName("sendBtn");
  }
  // Only logged: the history still works without them, and the methods that use the input field
  // check it for null.
  if (!inputTxt_ || !sendBtn_) {
    DebugLog::debug("聊天素材缺少inputTxt或sendBtn");
  }
  if (inputTxt_) {
    inputTxt_->setInput(true);
    inputTxt_->setMaxChars(INPUT_MAX_CHARS);
    inputTxt_->setMultiline(false);
    inputTxt_->setWordWrap(false);
    listenTo(inputTxt_, platform::DisplayEvents::kFocusIn, [this](platform::Event&) { _isInputInFocus = true; });
    listenTo(inputTxt_, platform::DisplayEvents::kFocusOut, [this](platform::Event&) { _isInputInFocus = false; });
  }
  if (sendBtn_) {
    listenTo(sendBtn_, platform::PointerEvent::kClick, [this](platform::Event&) { sendHandle(); });
  }

  _tf.size = 16;
  _tf.color = 0xFFFFFF;
  _richText = RichTxtVector::create(scope(), loop_, 284, 146, 0);
  _richText->setPosition(2, 2);
  _richText->lineHeight = 20;
  _richText->autoScroll = true;
  _richText->setDefaultTextFormat(_tf);
  addChild(_richText);
  listenTo(_richText, platform::TextEvent::kLink, this, &FightChatView::onLink);
  listenTo(self(), platform::DisplayEvents::kAddedToStage, this, &FightChatView::onAddedToStage);

  TalkRecord welcome;
  welcome.color = 0xFF0000;
  welcome.msg = "[系统]：您好，欢迎您来到Nelbry游戏中心，祝您游戏愉快！您当前的客户端版本号是：" +
                RichTextSwitch::literal(_constData->_clientVersion);
  // Shown directly rather than through addMsg(), so the welcome is not in the history and a
  // rebuild does not bring it back. It also skips the escaping there, which is why the version is
  // escaped above.
  handleChatSub(welcome);
}

void FightChatView::onAddedToStage(platform::Event&) {
  if (stage() != nullptr) {
    // Keys are heard on the stage, which is known only now; onKeyDown() lets them through only
    // while the input field has the focus.
    listenTo(stage()->self(), platform::KeyEvent::kKeyDown, this, &FightChatView::onKeyDown);
  }
}

void FightChatView::onKeyDown(platform::Event& event) {
  if (isDisposed() || !_isInputInFocus) {
    return;
  }
  if (static_cast<platform::KeyEvent&>(event).code() == ENTER_CODE) {
    sendHandle();
  }
}

void FightChatView::onLink(platform::Event& event) {
  // A link that names no user is ignored.
  if (const auto name = ChatLine::linkedName(static_cast<platform::TextEvent&>(event).text())) {
    readyPriSay(*name);
  }
}

void FightChatView::focusInput() {
  if (inputTxt_ && inputTxt_->stage() != nullptr) {
    inputTxt_->stage()->setFocus(inputTxt_);
  }
}

void FightChatView::readyPriSay(const std::string& userName) {
  if (isDisposed() || !inputTxt_) {
    return;
  }
  // The same form that splitPrivate() reads: the slash starts the name and the space ends it, so
  // the player can type the message straight after it.
  inputTxt_->setText("/" + userName + " ");
  focusInput();
  inputTxt_->setCaretIndex(inputTxt_->length());
}

// Finds the first slash that is followed by a name and a space, and cuts that part out. "hi /Bob
// hello" has the slash at 3 and the space at 7, which gives the name "Bob" and the text "hi
// hello". In "a/ b" the name would be empty, so the search goes on, and with no match the whole
// input comes back without a name.
FightChatView::PrivateLine FightChatView::splitPrivate(const std::string& input) {
  for (std::size_t slash = input.find('/'); slash != std::string::npos; slash = input.find('/', slash + 1)) {
    const std::size_t space = input.find(' ', slash + 1);
    if (space != std::string::npos && space > slash + 1) {
      return {input.substr(0, slash) + input.substr(space + 1), input.substr(slash + 1, space - slash - 1)};
    }
  }
  return {input, {}};
}

FightChatView::PrivateLine FightChatView::getPrivate() const {
  return splitPrivate(inputTxt_ ? inputTxt_->plainText() : std::string());
}

void FightChatView::sendHandle() {
  if (isDisposed() || !inputTxt_ || inputTxt_->plainText().empty()) {
    return;
  }
  if (!_isCanSend) {
    raise(*this, Events::SHOW_ALERT, AlertData{"聊天时间间隔不能小于" + std::to_string(_sendTimeDis / 1000) + "秒！"});
    return;
  }
  // Closed before anything is sent and opened again by the timer, so a second click or key press
  // within the interval gets the alert instead.
  _isCanSend = false;
  scope().callLater(loop_, _sendTimeDis, [this] { _isCanSend = true; });
  const PrivateLine line = getPrivate();
  if (line.targetUserName.empty()) {
    sendMsgSub({}, line.sendStr);
  } else {
    raise(*this, Events::SEND_PRI_MSG, PrivateMessageData{line.targetUserName, line.sendStr}, false);
  }
  // A listener of the events above may have disposed this view, and dispose() drops the input
  // field.
  if (!isDisposed()) {
    inputTxt_->setText({});
  }
}

void FightChatView::sendMsgSub(const std::string& targetUserName, const std::string& sendStr) {
  const auto& down = _fightData->_downUserInfo;
  const auto& own = _mineData->_userInfo;
  // The player counts as watching when the lower seat is empty, when the own data is missing or
  // when someone else sits there.
  const bool watching = !down || !own || down->_chrId != own->_chrId;
  SendRequest request;
  request.command = Protocol::IDM_DESK;
  request.subCommand = Protocol::IDA_TALK;
  // The order, types and lengths of these items are the message's layout. Banned words are masked
  // here, on the way out.
  request.sendData = std::vector<SendItem>{
      SendItem::longValue(FightStaticData::TALK_TYPE_USER),
      SendItem::longValue(down ? down->_btPlayOrd : 0),
      SendItem::longValue(0xFFFFFF),
      SendItem::longValue(watching ? 1 : 0),
      SendItem::tchar(own ? own->_nikeName : std::string(), 24),
      SendItem::tchar(targetUserName, 24),
      SendItem::tchar(banWords_.mask(_constData->_banWord, sendStr), 256),
  };
  PublicFunction::traceSendArr(*request.sendData);
  raise(*this, Events::SEND_DATA_TO_SERVER, request);
}

void FightChatView::addMsg(TalkRecord record) {
  if (isDisposed()) {
    return;
  }
  const auto& own = _mineData->_userInfo;
  // The stored message is finished mark-up from here on. updateChat() shows it as it is, and
  // building it a second time would escape the mark-up itself.
  record.msg = ChatLine::build(record, own ? own->_nikeName : std::string());
  auto& history = _hallData->_chatDataArr;
  history.push_back(record);
  if (history.size() < CHAT_MAX_LINE) {
    handleChatSub(record);
    return;
  }
  // Drops the oldest records and keeps the newest 50: of 200, the first 150 go. CHAT_MAX_LINE must
  // not be below CHAT_KEPT_LINES, or the unsigned subtraction would wrap.
  history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(history.size() - CHAT_KEPT_LINES));
  // The view then shows what a rebuild from the history would: the kept records' lines stay as they were
  // laid out, and the older ones go with the welcome line.
  const std::size_t shown = _richText->lines().size();
  // The new record is not shown yet, so 49 older lines must remain: of 120 shown, 71 are removed
  // and the new one becomes the 50th. With fewer than 49 on view the kept records are not all
  // there, and only a rebuild shows them.
  if (shown >= CHAT_KEPT_LINES - 1) {
    _richText->removeFirstLines(shown - (CHAT_KEPT_LINES - 1));
    handleChatSub(record);
  } else {
    updateChat();
  }
}

void FightChatView::updateChat() {
  if (isDisposed()) {
    return;
  }
  // Set again because handleChatSub() changes the colour of the view's default format with each
  // record.
  _richText->setDefaultTextFormat(_tf);
  _richText->clear();
  for (const TalkRecord& record : _hallData->_chatDataArr) {
    handleChatSub(record);
  }
}

void FightChatView::handleChatSub(const TalkRecord& record) {
  if (isDisposed()) {
    return;
  }
  // Each new line gives the focus back to the input field, but only while the view is on the
  // stage.
  if (onStage()) {
    focusInput();
  }
  // The colour must be set before the text is added, as the new text takes the default format. The
  // mask keeps the lower three bytes, so 0xFFFF0000 becomes 0xFF0000.
  _richText->defaultTextFormat().color = static_cast<std::uint32_t>(record.color) & 0xFFFFFF;
  _richText->appendText(record.msg);
}

void FightChatView::dispose() {
  if (!beginDispose()) {
    return;
  }
  if (_richText) {
    _richText->dispose();
  }
  removeChildren();
  art_.reset();
  // Cleared so that the null checks in the methods above also hold after the view is disposed.
  inputTxt_.reset();
  sendBtn_.reset();
  ScopedView::dispose();
}

}  // namespace app
