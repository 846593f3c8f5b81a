#include "platform/display/Application.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <cstdlib>
#include <exception>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/ManualClock.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/QuitSignals.h"
#include "platform/display/Focusable.h"
#include "platform/display/FontLibrary.h"
#include "platform/display/TextField.h"
#include "platform/display/Screen.h"
#include "platform/display/Script.h"
#include "platform/display/ScriptRunner.h"
#include "platform/display/Stage.h"
#include "platform/display/WindowConnection.h"

namespace platform {

namespace {

// Only where the window system's connection cannot be watched (not X11).
constexpr Millis kUnwatchedInputWait = 10;

struct KeyMeaning {
  Key key;
  int code;
};

KeyMeaning meaningOf(const SDL_Keysym& k) {
  if (k.scancode == SDL_SCANCODE_AC_BACK) return {Key::Back, 27};
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {Key::Enter, 13};
    case SDLK_TAB:
      return {Key::Tab, 9};
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return {Key::Back, 27};
    case SDLK_BACKSPACE:
      return {Key::Backspace, 8};
    case SDLK_DELETE:
      return {Key::Delete, 127};
    case SDLK_LEFT:
      return {Key::Left, k.sym};
    case SDLK_RIGHT:
      return {Key::Right, k.sym};
    case SDLK_UP:
      return {Key::Up, k.sym};
    case SDLK_DOWN:
      return {Key::Down, k.sym};
    case SDLK_HOME:
      return {Key::Home, k.sym};
    case SDLK_END:
      return {Key::End, k.sym};
    default:
      return {Key::Other, k.sym};
  }
}

}  // namespace

Application::Application(int argc, char** argv, const std::string& title) {
  std::string error;
  auto parsed = ProgramOptions::parse(argc, argv, &error);
  ownClock_ = std::make_unique<MonotonicClock>();
  clock_ = ownClock_.get();
  if (!parsed) {
    diag("bad command line: " + error);
    loop_ = std::make_unique<Loop>(*clock_);
    tweener_ = std::make_unique<Tweener>(*loop_);
    stage_ = std::make_shared<Stage>();
    return;
  }
  options_ = std::move(*parsed);
  start(title);
}

Application::Application(ProgramOptions options, Clock& clock, const std::string& title)
    : options_(std::move(options)), clock_(&clock) {
  start(title);
}

void Application::start(const std::string& title) {
  manualClock_ = dynamic_cast<ManualClock*>(clock_) != nullptr;
  loop_ = std::make_unique<Loop>(*clock_);
  tweener_ = std::make_unique<Tweener>(*loop_);
  stage_ = std::make_shared<Stage>();
  if (options_.headless) {
    // Set before SDL starts; a caller's own choice of drivers is kept.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
  // The click that brings the window forward is a click too, as on a touch screen.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL's own handlers only queue a quit for its next look at events, which does not end the loop's wait.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    diag(std::string("SDL could not start: ") + SDL_GetError());
    return;
  }
  sdlStarted_ = true;
  // Text needs the Chinese font; without it the program stops here with the reason.
  std::string fontError;
  if (!FontLibrary::initialize(&fontError)) {
    diag(fontError);
    return;
  }
  TextField::installButtonLabels();
  screen_ = Screen::open(options_.headless, title);
  if (!screen_) return;
  loop_->setWaiter(this);
  loop_->addSource(*this);
  if (!manualClock_) {
    quitSignals_ = std::make_unique<QuitSignals>(*loop_, [this](int) { quit(0); });
  }
  if (!screen_->headless()) {
    // Input is read by poll(): the watch only ends the wait.
    const int fd = windowConnectionDescriptor(screen_->window());
    if (fd >= 0) windowWatch_ = loop_->watch(fd, io::kReadable, [](unsigned) {});
    if (windowWatch_ == 0) {
      diag("window: the window system's connection cannot be watched; the loop looks for input every " +
           std::to_string(kUnwatchedInputWait) + " ms");
    }
  }
  ok_ = true;
}

Application::~Application() {
  script_.reset();
  // The tree is let go, not disposed: the program's own objects may already be gone, so no handler of
  // theirs runs now. Nodes that outlive this find no stage and no renderer (their textures are forgotten).
  stage_.reset();
  if (loop_ && ok_) {
    loop_->unwatch(windowWatch_);
    quitSignals_.reset();
    loop_->removeSource(*this);
    loop_->setWaiter(nullptr);
  }
  tweener_.reset();
  screen_.reset();
  loop_.reset();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Application::quit(int code) { loop_->quit(code); }

int Application::run() {
  if (!ok_) return kStartFailureCode;
  if (!options_.scriptPath.empty()) {
    std::string error;
    auto commands = Script::load(options_.scriptPath, &error);
    if (!commands) {
      diag("script " + options_.scriptPath + ": " + error);
      return kStartFailureCode;
    }
    script_ = std::make_unique<ScriptRunner>(*stage_, *loop_, std::move(*commands), [this](std::optional<int> code) {
      if (code) {
        quit(*code);
      } else if (options_.headless) {
        // Nobody can look at a headless run: ending the script ends it.
        diag("script ended without quit");
        quit(0);
      }
    });
    script_->start();
  }
  render();
  return loop_->run();
}

void Application::render() {
  if (!screen_) return;
  if (screen_->renderIfNeeded(*stage_)) {
    stage_->refreshHover();
    if (script_) script_->treeChanged();
  }
}

void Application::wait(Millis timeout) {
  render();
  // Drawing may have given the loop work (a script's `until` that now sees its text).
  if (loop_->timeUntilNextWork() == 0) return;
  if (manualClock_) {
    auto* manual = static_cast<ManualClock*>(clock_);
    if (timeout < 0) {
      diag("nothing is scheduled and no input can come: the run ends");
      quit(loop_->exitCode());
      return;
    }
    manual->set(manual->now() + timeout);
    ++wakeUps_;
    return;
  }
  if (windowWatch_ != 0) {
    // Events the window system already sent may sit in Xlib's own queue, where the connection shows
    // nothing: take them in first (this also flushes what the last render sent).
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
  if (windowWatch_ == 0 && !screen_->headless()) {
    // A window system other than X11: its input cannot end the loop's wait, so the wait is kept short.
    loop_->waitForIo(timeout < 0 ? kUnwatchedInputWait : std::min(timeout, kUnwatchedInputWait));
  } else {
    loop_->waitForIo(timeout);
  }
  ++wakeUps_;
}

void Application::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // One failing handler loses its own event only.
    callGuarded("input handler", [&] { handle(e); });
  }
  afterInput();
  // Changes made during the last step show before this one's work.
  render();
}

void Application::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit(0);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        screen_->reshow();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      screen_->invalidate();
      break;
    case SDL_MOUSEMOTION:
      stage_->pointerMove(screen_->toStage(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) stage_->pointerDown(screen_->toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) stage_->pointerUp(screen_->toStage(e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN: {
      KeyMeaning m = meaningOf(e.key.keysym);
      stage_->keyDown(m.key, m.code, (e.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    }
    case SDL_TEXTINPUT:
      stage_->textInput(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (Focusable* f = stage_->focusOwner()) f->composeText(e.edit.text, e.edit.start);
      break;
    default:
      break;
  }
}

void Application::afterInput() {
  screen_->setHandCursor(stage_->wantsHandCursor());
  screen_->setTextInput(stage_->wantsTextInput());
}

}  // namespace platform
