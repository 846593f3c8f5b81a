#pragma once

namespace app {

// Every event name of the module, each with the record it carries (app/event/EventData.h,
// app/event/WindowEvents.h, app/event/SendRequest.h). Who raises and who listens: app/README.md.
// Views raise theirs with raise() (app/event/Raise.h); they bubble up the tree to the main view or GameKov.
struct Events {
  // Controller hub → GameKov (not bubbling).
  static constexpr const char* LOAD_PROGRESS = "LOAD_PROGRESS";                // LoadProgressData
  static constexpr const char* LOAD_COMPLETE = "LOAD_COMPLETE";                // none
  static constexpr const char* LOAD_ERROR = "LOAD_ERROR";                      // LoadErrorData
  static constexpr const char* CONNECT_STATES = "CONNECT_STATES";              // ConnectStatesData
  static constexpr const char* GET_DATA_FROM_SERVER = "GET_DATA_FROM_SERVER";  // SocketDataEventData
  // Codec → its socket manager (not bubbling).
  static constexpr const char* GET_SOCKET_DATA_COMPLETE = "GET_SOCKET_DATA_COMPLETE";  // SocketDataEventData

  // Any view → GameKov (bubbling).
  static constexpr const char* SEND_DATA_TO_SERVER = "SEND_DATA_TO_SERVER";      // SendRequest
  static constexpr const char* PLAY_VOICE = "PLAY_VOICE";                        // PlayVoiceData
  static constexpr const char* CHANGE_VOICE = "CHANGE_VOICE";                    // ChangeVoiceData
  static constexpr const char* QUIT_GAME = "QUIT_GAME";                          // none
  static constexpr const char* REQUEST_GLOBAL_WINDOW = "REQUEST_GLOBAL_WINDOW";  // GlobalWindowData
  static constexpr const char* UPDATE_USER_INFO = "UPDATE_USER_INFO";            // UserInfoData

  // Any view → the main view and its window control (bubbling).
  static constexpr const char* SHOW_ALERT = "showAlert";           // AlertData
  static constexpr const char* ASK_ALERT = "ASK_ALERT";            // AskRequest
  static constexpr const char* AGREE_ASK_VIEW = "AGREE_ASK_VIEW";  // AskRequest
  static constexpr const char* SHOW_BUSY = "SHOW_BUSY";            // AlertData
  static constexpr const char* SHOW_WINDOW = "SHOW_WINDOW";        // ShowWindowData
  static constexpr const char* SHOW_TIP = "SHOW_TIP";              // TipData
  static constexpr const char* GAME_END_CLOSE = "GAME_END_CLOSE";  // GameEndCloseData
  static constexpr const char* EAT_SELECT = "EAT_SELECT";          // none
  // The table's play controller → the main view (bubbling).
  static constexpr const char* BUSYING_OVER = "BUSYING_OVER";  // none

  // The table's operation panel and overlay → the table view (bubbling).
  static constexpr const char* OPERTE_OUT_CARD = "OPERTE_OUT_CARD";  // OperateOutCardData
  static constexpr const char* OUT_MAX_TIMER = "OUT_MAX_TIMER";      // none
  // The out button shown as told (nothing raises it).
  static constexpr const char* SHOW_BTN = "SHOW_BTN";  // ShowBtnData
  // Any table part → the problem reports (bubbling): an automatic report.
  static constexpr const char* DEBUG_SEND_BUG = "DEBUG_SEND_BUG";  // DebugBugData
  // A seat → the play controller (bubbling): a card of the deal shown (false) or the hand sorted (true).
  static constexpr const char* GET_CARD_COMPLETE = "GET_CARD_COMPLETE";  // GetCardCompleteData
  // The settings group's report button → the main view (bubbling): the player's own problem report.
  static constexpr const char* ADMIT_BUG = "ADMIT_BUG";  // none
  // A countdown's art → its users (not bubbling): the countdown ran out.
  static constexpr const char* TIME_COUNT_COMPLETE = "TIME_COUNT_COMPLETE";  // none
  // The table's effects layer → the play controller (bubbling): the start banner or a card flight ended.
  static constexpr const char* MOVIE_COMPLETE = "MOVIE_COMPLETE";  // MovieCompleteData
  // A call bubble → its seat's bubble holder (bubbling): the bubble's time is over.
  static constexpr const char* TALK_MOVIE_COMPLETE = "TALK_MOVIE_COMPLETE";  // WindowNameData (the call type)

  // A window → the window stack (bubbling).
  static constexpr const char* CLOSE_WINDOW = "CLOSE_WINDOW";    // WindowNameData
  static constexpr const char* ACTIVE_WINDOW = "ACTIVE_WINDOW";  // WindowNameData

  // A hall row → the hall (bubbling).
  static constexpr const char* CHECK_PASS = "TableCheckPass";  // TableCheckPassData or none

  // The chat's scroll bar → its text view (not bubbling): the player moved the thumb.
  static constexpr const char* BAR_CHANGE = "BAR_CHANGE";  // BarChangeData
  // The chat panel → its owner (not bubbling): a private line to send.
  static constexpr const char* SEND_PRI_MSG = "SEND_PRI_MSG";  // PrivateMessageData

  // The meld-choice dialog's candidate row → the dialog (not bubbling): a candidate was clicked.
  static constexpr const char* SELECT_ONE_GROUP = "SELECT_ONE_GROUP";  // none
};

}  // namespace app
