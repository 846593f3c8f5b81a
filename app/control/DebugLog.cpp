/*
 * Writes diagnostic lines after replacing the configured feedback key with a fixed mask.
 */
#include "app/control/DebugLog.h"

#include <string>

#include "app/GameKovSettings.h"
#include "platform/core/Log.h"

namespace app {
namespace {

constexpr std::string_view MASK = "(secret)";

void mask(std::string& line, const std::string& secret) {
  // find() matches an empty string at any position, so the loop below would not end.
  if (secret.empty()) {
    return;
  }
  // The search resumes behind the 8-character mask: a hit at 5 continues at 13. Otherwise a key
  // contained in the mask itself would be replaced forever.
  for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + MASK.size())) {
    line.replace(at, secret.size(), MASK);
  }
}

}  // namespace

void DebugLog::debug(std::string_view text, const char* file, int line) {
  const std::string& key = GameKovSettings::current().feedbackKey;
  // Lines without the key are passed on without a copy.
  if (key.empty() || text.find(key) == std::string_view::npos) {
    platform::diag(text, file, line);
    return;
  }
  platform::diag(masked(text), file, line);
}

std::string DebugLog::masked(std::string_view text) {
  std::string out(text);
  mask(out, GameKovSettings::current().feedbackKey);
  return out;
}

}  // namespace app
