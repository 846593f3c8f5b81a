// A game module for the host's tests: it keeps the module contract, writes every call into the test
// program's record, and leaves when its display root gets the event "fakeQuit", calling the host's
// quitChild from inside its own handler as the real module does. Its dispose posts one last call on the
// module's scope, so the host must wait for it before the code goes.
#include <memory>
#include <string>

#include "app/interfaces/GameModuleEntry.h"
#include "app/interfaces/IGame.h"
#include "app/interfaces/IGameHost.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "tests/application/hosting/FakeGameRecord.h"

namespace {

class FakeGame : public app::IGame {
 public:
  FakeGame(platform::Scope& moduleScope, platform::Loop& loop)
      : moduleScope_(moduleScope), scope_(moduleScope), loop_(loop), root_(std::make_shared<platform::Sprite>()) {
    root_->setName("fakeGame");
    scope_.listen(root_, "fakeQuit", [this](platform::Event&) {
      if (!host_) return;
      const std::shared_ptr<app::IGameHost> host = host_;
      host->quitChild();
      // The host keeps this object until its own handler has returned.
      fakeGameRecord()->calls.push_back(disposed_ ? "quitChild returned disposed" : "quitChild returned");
    });
  }

  std::shared_ptr<platform::DisplayObject> displayObject() override { return root_; }

  void getParent(std::shared_ptr<app::IGameHost> host) override {
    fakeGameRecord()->calls.push_back("getParent");
    fakeGameRecord()->host = host.get();
    host_ = std::move(host);
  }

  void selfLoadComplete(std::shared_ptr<app::RoomInfo> roomInfo, const app::HostUserInfo& userInfo,
                        const std::string& banWord, bool isUserAgreeCamera, const std::string& webBaseUrl) override {
    testsupport::FakeGameRecord& record = *fakeGameRecord();
    record.calls.push_back("selfLoadComplete");
    record.room = roomInfo.get();
    record.user = userInfo;
    record.banWord = banWord;
    record.consent = isUserAgreeCamera;
    record.webBaseUrl = webBaseUrl;
  }

  void dispose() override {
    fakeGameRecord()->calls.push_back("dispose");
    disposed_ = true;
    scope_.dispose();
    host_.reset();
    moduleScope_.post(loop_, [] { fakeGameRecord()->calls.push_back("posted"); });
  }

  void rightClick() override { fakeGameRecord()->calls.push_back("rightClick"); }

 private:
  platform::Scope& moduleScope_;
  platform::Scope scope_;
  platform::Loop& loop_;
  std::shared_ptr<platform::Sprite> root_;
  std::shared_ptr<app::IGameHost> host_;
  bool disposed_ = false;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) extern const std::uint32_t vantorModuleAbi;
const std::uint32_t vantorModuleAbi = app::GAME_MODULE_ABI;

__attribute__((visibility("default"))) void vantorCreateGame(const app::GameModuleContext* context,
                                                             std::shared_ptr<app::IGame>* out) {
  if (context == nullptr || context->scope == nullptr || context->loop == nullptr || out == nullptr) return;
  testsupport::FakeGameRecord& record = *fakeGameRecord();
  record.calls.push_back("made");
  record.hadSettings = context->settings != nullptr;
  record.hadNet = context->net != nullptr;
  *out = std::make_shared<FakeGame>(*context->scope, *context->loop);
}
}
