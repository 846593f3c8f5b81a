/*
 * Creates the lobby's dialogs and offers each to the stack through AddView. The windows that can
 * be refused are wired, filled or centred only after they are accepted. Login and registration
 * open each other through callbacks, each time as a new window, so nothing typed is carried over.
 * Both kinds of question go through ask, which attaches the answers.
 */
#include "application/view/windows/WindowsCommonListView.h"

#include "app/model/single/LibData.h"
#include "application/event/Events.h"
#include "application/model/PublicStaticData.h"
#include "application/model/single/LibData.h"
#include "application/view/login/LoginView.h"
#include "application/view/login/RegistView.h"
#include "application/view/login/SigninView.h"
#include "application/model/single/ConfigData.h"
#include "application/view/windows/AlertView.h"
#include "application/view/windows/AskView.h"
#include "application/view/windows/BusyView.h"

namespace application {

std::shared_ptr<WindowsCommonListView> WindowsCommonListView::create(platform::Scope& owner, platform::Loop* loop,
                                                                     std::function<void()> exitApp) {
  // The shared windows look their art up by name: in the lobby, in the lobby's symbol space, where a
  // missing symbol is an error.
  app::LibData::instance()->setSymbolSource(
      [](const std::string& name) { return LibData::instance()->getClass(name); });
  // The symbol source set above lives in the module's LibData, not in this stack; its lambda
  // captures nothing, so it does not depend on the stack's lifetime.
  auto windows = std::make_shared<WindowsCommonListView>(owner, loop, std::move(exitApp));
  windows->startListening();
  return windows;
}

WindowsCommonListView::WindowsCommonListView(platform::Scope& owner, platform::Loop* loop,
                                             std::function<void()> exitApp)
    : AbstractWindowsListView(owner, loop), exitApp_(std::move(exitApp)) {
  setName("windows");
}

void WindowsCommonListView::ShowWindow(const std::string& text) { AddView(AlertView::create(scope(), text)); }

void WindowsCommonListView::ShowBusy(const std::string& text) {
  const auto busy = BusyView::create(scope(), text);
  // A refused window is simply dropped with this pointer. Centring halves the space left over: a
  // stage 1000 wide and a window 300 wide would give x = 350.
  if (AddView(busy)) {
    busy->setPosition((PublicStaticData::STAGE_W - busy->width()) / 2,
                      (PublicStaticData::STAGE_H - busy->height()) / 2);
  }
}

std::shared_ptr<AskView> WindowsCommonListView::ask(const std::string& text, AnswerFun onAgree, AnswerFun onCancel) {
  const auto question = AskView::create(scope(), text);
  AddView(question);
  // On the question itself: OK's answer while it is open; Cancel's once it has left the stack.
  if (onAgree) {
    // An empty onAgree is not registered, since calling an empty std::function throws. Cancel's
    // may be passed on empty, because AskView tests it before the call.
    question->addEventListener(Events::AGREE_ASK_VIEW, std::move(onAgree));
  }
  question->setCancelAnswer(std::move(onCancel));
  return question;
}

void WindowsCommonListView::showAskQuit(const std::string& text) {
  ask(text,
      [this](platform::Event&) {
        // exitApp_ is read through this when OK is pressed, so the stack must still exist then.
        if (exitApp_) {
          exitApp_();
        }
      },
      {});
}

void WindowsCommonListView::showLogin() {
  // The account pointer is read here, so setRememberedAccount affects only login windows created
  // after it. The stack does not own the account.
  const auto login = LoginView::create(scope(), account_, exitApp_);
  if (AddView(login)) {
    login->showRegist = [this] { showRegist(); };
  }
}

void WindowsCommonListView::showRegist() {
  const auto regist = RegistView::create(scope());
  if (!AddView(regist)) {
    return;
  }
  regist->setPosition((PublicStaticData::STAGE_W - regist->width()) / 2,
                      (PublicStaticData::STAGE_H - regist->height()) / 2);
  regist->showLogin = [this] { showLogin(); };
}

void WindowsCommonListView::showSignView(int ret) {
  const auto signin = SigninView::create(scope());
  if (!AddView(signin)) {
    return;
  }
  // Filling waits until the stack has accepted the window, so a refused second one cannot add the
  // reward again. With a non-zero ret or no signConfig the window still opens, but without a
  // reward.
  signin->setMySignInfo(ConfigData::instance()->signConfig.get(), ret);
  signin->setPosition((PublicStaticData::STAGE_W - signin->width()) / 2,
                      (PublicStaticData::STAGE_H - signin->height()) / 2);
}

void WindowsCommonListView::showAskWindow(const std::string& text, AnswerFun onAgree, AnswerFun onCancel) {
  ask(text, std::move(onAgree), std::move(onCancel));
}

}  // namespace application
