#pragma once

namespace application {

// Every event name of the lobby. The window events are the same texts as the module's; the lobby's own
// send event differs from the module's, so no event of a loaded module reaches a handler of the lobby.
struct Events {
  static constexpr const char* LOAD_GLOBAL_PROGRESS = "LOAD_GLOBAL_PROGRESS";  // LoadGlobalData
  static constexpr const char* LOAD_GLOBAL_COMPLETE = "LOAD_GLOBAL_COMPLETE";  // LoadGlobalData
  static constexpr const char* SEND_DATA_HTO_SERVER = "SEND_DATA_HTO_SERVER";  // LobbySendRequest
  static constexpr const char* SHOW_GLOBAL_ALERT = "SHOW_GLOBAL_ALERT";        // app::AlertData
  static constexpr const char* SHOW_GLOBAL_BUSY = "SHOW_GLOBAL_BUSY";          // app::AlertData
  static constexpr const char* SHOW_GLOBAL_WINDOW = "SHOW_GLOBAL_WINDOW";
  static constexpr const char* SHOW_GLOBAL_TIPS = "SHOW_GLOBAL_TIPS";
  static constexpr const char* LIST_PLAY_VOICE = "LIST_PLAY_VOICE";  // app::PlayVoiceData
  static constexpr const char* LIST_CHANGE_VOICE = "LIST_CHANGE_VOICE";
  static constexpr const char* GET_WEB_DATA = "GET_WEB_DATA";    // WebPageData
  static constexpr const char* OPER_WEB = "OPER_WEB";            // OperWebData
  static constexpr const char* CLOSE_WINDOW = "CLOSE_WINDOW";    // app::WindowNameData
  static constexpr const char* ACTIVE_WINDOW = "ACTIVE_WINDOW";  // app::WindowNameData
  static constexpr const char* ASK_ALERT = "ASK_ALERT";
  static constexpr const char* AGREE_ASK_VIEW = "AGREE_ASK_VIEW";    // app::AskRequest
  static constexpr const char* CANCEL_ASK_VIEW = "CANCEL_ASK_VIEW";  // app::AskRequest
  // The login link's, on the controller hub.
  static constexpr const char* CONNECT_STATES = "CONNECT_STATES";              // app::ConnectStatesData
  static constexpr const char* GET_DATA_FROM_SERVER = "GET_DATA_FROM_SERVER";  // app::SocketDataEventData
  // Nothing raises it.
  static constexpr const char* SERVER_CLOSE = "SERVER_CLOSE";
  // Raised (bubbling) on the scene's loader container by a small game's close button.
  static constexpr const char* CLOSE_LITTLE_GAME = "CLOSE_LITTLE_GAME";
  // Raised by the hall's room click: the login window for a player not logged in, else the scene loads the game.
  static constexpr const char* ENTER_ONE_GAME = "ENTER_ONE_GAME";  // EnterGameData
  // Raised by the hall: the root view opens the login window.
  static constexpr const char* SHOW_LOGIN = "SHOW_LOGIN";
};

}  // namespace application
