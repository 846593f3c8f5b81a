/*
 * Packs a sub-command and its fields into a LobbySendRequest under the command IDM_LOGIN and
 * raises it on the caller's view. Nothing is written to a socket here: the request only travels as
 * an event, so it needs a listener to get any further.
 */
#include "application/control/SendDataControl.h"

#include "app/event/Raise.h"
#include "application/control/socket/Protocol.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"

namespace application {
namespace {

void send(platform::EventDispatcher& view, int subCommand, std::vector<app::SendItem> items) {
  LobbySendRequest request;
  request.sendData = std::move(items);
  request.command = Protocol::IDM_LOGIN;
  request.subCommand = subCommand;
  app::raise(view, Events::SEND_DATA_HTO_SERVER, std::move(request));
}

}  // namespace

void SendDataControl::requestGameAndRoom(platform::EventDispatcher& view) { send(view, Protocol::IDA_UPDATE_LIST, {}); }

void SendDataControl::sendDomain(platform::EventDispatcher& view, const std::string& domain) {
  send(view, Protocol::DOMAIN_LIST, {app::SendItem::tchar(domain, 32)});
}

}  // namespace application
