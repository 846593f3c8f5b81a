#include "application/control/Control.h"

#include "application/control/LibManager.h"
#include "application/control/SoundManager.h"

namespace application {

std::shared_ptr<Control> Control::create(platform::Scope& owner, platform::Loop& loop) {
  return std::make_shared<Control>(owner, loop);
}

Control::Control(platform::Scope& owner, platform::Loop& loop)
    : scope_(owner),
      lib_(std::make_shared<LibManager>(*this, scope_, loop)),
      soundManager_(std::make_shared<SoundManager>(scope_)) {}

Control::~Control() = default;

void Control::startup() { lib_->loadData(); }

}  // namespace application
