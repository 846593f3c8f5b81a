/*
 * Collects the module's settings from its file and from the host, and keeps one shared instance of
 * them. load() walks a fixed table of names and passes each value found to set(), which maps the
 * name to a field. The module's entry point stores the result in current(), where the rest of the
 * module reads it.
 */
#include "app/GameKovSettings.h"

#include "platform/system/AppFolder.h"
#include "platform/system/Settings.h"

namespace app {
namespace {

// Must stay in step with set(): a name missing here is not read from either source, and a name
// missing there is read but dropped.
constexpr const char* NAMES[] = {"testServer",
                                 "testNickname",
                                 "webBaseUrl",
                                 "websiteDomain",
                                 "feedbackHost",
                                 "feedbackReporterId",
                                 "feedbackReporterNickname",
                                 "feedbackKey",
                                 "camera",
                                 "serviceAddress",
                                 "guanWangAddress",
                                 "chongZhiAddress"};

}  // namespace

GameKovSettings GameKovSettings::load(const platform::Settings* host) {
  GameKovSettings settings;
  const platform::Settings file = platform::Settings::fromFile(platform::AppFolder::path() / FILE_NAME, {});
  for (const char* name : NAMES) {
    // The host comes second, so its value wins: with camera "none" in the file and "v4l2" from the
    // host, the result is "v4l2". A name found in neither source keeps the field's default.
    for (const platform::Settings* source : {&file, host}) {
      if (source != nullptr) {
        if (auto value = source->get(name)) {
          settings.set(name, *value);
        }
      }
    }
  }
  return settings;
}

// Created with the default values on first use. It returns a reference, so assigning to it changes
// what later callers read.
GameKovSettings& GameKovSettings::current() {
  static GameKovSettings settings;
  return settings;
}

bool GameKovSettings::set(const std::string& name, const std::string& value) {
  // Picks the field's address first, so that one assignment serves each known name and an unknown
  // one ends as a null pointer.
  std::string* field = name == "testServer"                 ? &testServer
                       : name == "testNickname"             ? &testNickname
                       : name == "webBaseUrl"               ? &webBaseUrl
                       : name == "websiteDomain"            ? &websiteDomain
                       : name == "feedbackHost"             ? &feedbackHost
                       : name == "feedbackReporterId"       ? &feedbackReporterId
                       : name == "feedbackReporterNickname" ? &feedbackReporterNickname
                       : name == "feedbackKey"              ? &feedbackKey
                       : name == "camera"                   ? &camera
                       : name == "serviceAddress"           ? &serviceAddress
                       : name == "guanWangAddress"          ? &guanWangAddress
                       : name == "chongZhiAddress"          ? &chongZhiAddress
                                                            : nullptr;
  if (field == nullptr) {
    return false;
  }
  *field = value;
  return true;
}

}  // namespace app
