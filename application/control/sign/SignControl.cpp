/*
 * Asks for the day's sign-in state and sends the sign-in itself. Both requests carry the fields of
 * the logged-in player, and both replies go through one parser, with ret -1 standing in for
 * anything malformed. The state lives in ConfigData's signConfig, which the first request fills
 * and a granted sign-in marks as done. The hall's hooks are called only when they are set.
 */
#include "application/control/sign/SignControl.h"

#include <nlohmann/json.hpp>

#include "application/control/http/Http.h"
#include "application/model/SignInfo.h"
#include "application/model/single/ConfigData.h"
#include "application/view/windows/BusyView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/net/FormFields.h"

namespace application {
namespace {

// The player's fields of both calls; none with nobody logged in.
std::optional<platform::FormFields> playerFields() {
  const auto& user = ConfigData::instance()->_myUserInfo;
  if (!user) {
    return std::nullopt;
  }
  platform::FormFields fields;
  fields.add("userid", user->_chrId).add("nickname", user->_nikeName);
  return fields;
}

// The reply's ret, or none for a reply that is not a JSON object with a whole-number ret.
std::optional<nlohmann::json> replyObject(const std::string& text) {
  // With exceptions switched off, text that is not JSON comes back as a discarded value, which
  // is_object rejects.
  auto reply = nlohmann::json::parse(text, nullptr, false);
  if (!reply.is_object() || !reply.contains("ret") || !reply["ret"].is_number_integer()) {
    return std::nullopt;
  }
  return reply;
}

}  // namespace

SignControl::SignControl(platform::Scope& owner, WindowsCommonListView& windows, Hall hall)
    : scope_(owner), windows_(windows), hall_(std::move(hall)) {
  getSignconfig();
}

void SignControl::getSignconfig() {
  auto fields = playerFields();
  if (!fields) {
    return;
  }
  Http::getInstance().sendEvent(Http::GET_SIGNIN, scope_.guard([this](const std::string& text) {
    const auto reply = replyObject(text);
    // -1 matches no accepted ret, so an unreadable reply leaves the state as it was.
    const auto ret = reply ? (*reply)["ret"].get<std::int64_t>() : -1;
    if (ret != 0 && ret != 3) {
      return;
    }
    auto sign = std::make_shared<SignInfo>(*reply);
    sign->isTodayCatched = ret == 3;
    const auto config = ConfigData::instance();
    config->signConfig = std::move(sign);
    config->signGetSess = true;
    if (hall_.getSignConfigSess) hall_.getSignConfigSess();
  }),
                                {}, std::move(fields));
}

void SignControl::doSign() {
  auto fields = playerFields();
  if (!fields) {
    return;
  }
  // Without a loaded signConfig the request is still sent, and the reply's ret decides.
  const auto& sign = ConfigData::instance()->signConfig;
  if (sign && sign->isTodayCatched) {
    windows_.ShowWindow(SIGNED_TEXT);
    return;
  }
  windows_.ShowBusy(BUSY_TEXT);
  Http::getInstance().sendEvent(Http::SIGNIN, scope_.guard([this](const std::string& text) { signReply(text); }),
                                scope_.guard([this](const platform::HttpFailure&) { signFault(); }), std::move(fields));
}

void SignControl::signReply(const std::string& text) {
  // The busy window goes first, whatever the reply says; a ret other than 0, 1 or 2 does nothing
  // more.
  windows_.ClearWindow(BusyView::BUSY_NAME);
  const auto reply = replyObject(text);
  const auto ret = reply ? (*reply)["ret"].get<std::int64_t>() : -1;
  if (ret == 0) {
    const auto config = ConfigData::instance();
    // signConfig is still null when get_signin has not succeeded. Once marked, the next press
    // shows SIGNED_TEXT without a request.
    if (config->signConfig) {
      config->signConfig->isTodayCatched = true;
    }
    windows_.showSignView(0);
    if (hall_.updateUserInfo) hall_.updateUserInfo();
  } else if (ret == 1 || ret == 2) {
    windows_.ShowWindow(REFUSED_TEXT);
  }
}

void SignControl::signFault() {
  windows_.ShowWindow(FAULT_TEXT);
  windows_.ClearWindow(BusyView::BUSY_NAME);
}

}  // namespace application
