#pragma once

#include <memory>
#include <string>

#include "app/model/game/FightRecords.h"
#include "app/view/ScopedView.h"
#include "app/view/fight/ChatBanWords.h"
#include "platform/display/TextFormat.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Loop;
class TextField;
}  // namespace platform

namespace app {

class RichTxtVector;

// The table's chat panel: the talk history in a scrolling view, an input line and a send button. It sends
// the desk talk message (3/2) at most once every 5 seconds with banned words masked, hands a private line
// ("/name text") to its owner with SEND_PRI_MSG, and shows other players' names as links that start one.
// The table view makes none; whoever makes one hands it the chat art ("inputTxt", "sendBtn").
class FightChatView : public ScopedView {
 public:
  static constexpr const char* SEND_PRI_MSG = "SEND_PRI_MSG";
  static constexpr int INPUT_MAX_CHARS = 128;

  struct PrivateLine {
    std::string sendStr;
    std::string targetUserName;
  };

  static std::shared_ptr<FightChatView> create(platform::Scope& owner, platform::Loop& loop,
                                               std::shared_ptr<platform::DisplayObjectContainer> chatArt);
  FightChatView(platform::Scope& owner, platform::Loop& loop);

  // One incoming talk record: formatted, kept in the history and shown.
  void addMsg(TalkRecord record);
  // The input line becomes "/name " with the focus and the caret at its end.
  void readyPriSay(const std::string& userName);
  // Sends one talk message to everybody (empty addressee) or to the addressee.
  void sendMsgSub(const std::string& targetUserName, const std::string& sendStr);
  // The input line split into the line to send and its addressee.
  PrivateLine getPrivate() const;
  static PrivateLine splitPrivate(const std::string& input);
  void updateChat();
  void handleChatSub(const TalkRecord& record);
  // What the send button and the Enter key do.
  void sendHandle();

  bool isCanSend() const { return _isCanSend; }
  const std::shared_ptr<RichTxtVector>& richText() const { return _richText; }
  const std::shared_ptr<platform::TextField>& inputTxt() const { return inputTxt_; }
  void dispose() override;

 private:
  void init(std::shared_ptr<platform::DisplayObjectContainer> chatArt);
  void onAddedToStage(platform::Event& event);
  void onKeyDown(platform::Event& event);
  void onLink(platform::Event& event);
  void focusInput();

  platform::Loop& loop_;
  std::shared_ptr<platform::DisplayObjectContainer> art_;
  std::shared_ptr<platform::TextField> inputTxt_;
  std::shared_ptr<platform::DisplayObject> sendBtn_;
  std::shared_ptr<RichTxtVector> _richText;
  platform::TextFormat _tf;
  int _sendTimeDis = 5000;
  bool _isCanSend = true;
  bool _isInputInFocus = false;
  ChatBanWords banWords_;
};

}  // namespace app
