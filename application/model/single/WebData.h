#pragma once

#include <string>

#include "app/model/single/Singleton.h"

namespace application {

// The page domain: the first of the portal's two host names until a hosting page gives another.
class WebData : public app::Singleton<WebData> {
 public:
  explicit WebData(Token);

  std::string _curDomain;
};

}  // namespace application
