/*
 * Drives both kinds of button with pointer events and checks which look they show, what a hit test
 * returns and which clicks come out. The fixture builds a small package before each test; a test
 * makes its symbol from the symbol space, puts it on the stage and then feeds moves, presses and
 * releases to that stage. The steps build on each other, since a state depends on where the
 * pointer was left and whether it is held down.
 */
#include <gtest/gtest.h>

#include "platform/assets/ArtButton.h"
#include "platform/assets/FrameButton.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/platform/assets/LoopFixture.h"
#include "tests/platform/assets/PackageFixture.h"

using namespace platform;
using testsupport::PackageFixture;
using Json = nlohmann::ordered_json;

namespace {

struct Buttons : ::testing::Test {
  testsupport::ManualLoop m;
  SymbolSpace space{SymbolSpace::Missing::None};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();

  void SetUp() override {
    PackageFixture f("buttons");
    const auto face = f.image("face", 100, 40, 0xFF336699);
    const auto lit = f.image("lit", 100, 40, 0xFF6699CC);
    const auto dot = f.image("dot", 10, 10, 0xFFFFFFFF);
    Json frames = Json::array();
    // Each look spans a single frame, as from and to are equal: i = 3 gives look3 on frame 3 only.
    // All four use the same image, so the test tells the states apart by frame number.
    for (int i = 1; i <= 4; ++i)
      frames.push_back({{"name", "look" + std::to_string(i)}, {"image", face}, {"from", i}, {"to", i}});
    f.symbol("fourFrames", {{"kind", "frameButton"}, {"frameCount", 4}, {"children", frames}});
    // Looks of 100 × 40; the hit area reaches 50 px further right than the look.
    f.symbol("art", {{"kind", "button"},
                     {"up", Json::array({{{"name", "label"}, {"image", face}}})},
                     {"over", Json::array({{{"image", lit}}})},
                     {"down", Json::array({{{"image", lit}, {"y", 2}}})},
                     {"hit", Json::array({{{"image", face}, {"scaleX", 1.5}}})}});
    // btnPeng starts at x 200, clear of btnChi, whose hit area ends at 100 × 1.5 = 150, so a point
    // belongs to one button at most.
    f.symbol("panel", {{"kind", "container"},
                       {"children", Json::array({{{"name", "btnChi"}, {"symbol", "art"}},
                                                 {{"name", "btnPeng"}, {"symbol", "art"}, {"x", 200}},
                                                 {{"name", "mark"}, {"image", dot}, {"y", 100}}})}});
    space.add(f.read());
  }
};

}  // namespace

TEST_F(Buttons, TheFourFrameButtonFollowsThePointer) {
  auto b = space.makeAs<FrameButton>("fourFrames");
  ASSERT_NE(b, nullptr);
  stage->addChild(b);
  EXPECT_EQ(b->currentFrame(), FrameButton::kNormal);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_TRUE(b->handCursor());

  const std::vector<std::pair<std::string, int>> steps = {{"over", 2}, {"down", 3}, {"up", 2},
                                                          {"out", 1},  {"over", 2}, {"out", 1}};
  for (const auto& [what, frame] : steps) {
    if (what == "over") stage->pointerMove({50, 20});
    if (what == "out") stage->pointerMove({500, 500});
    if (what == "down") stage->pointerDown({50, 20});
    if (what == "up") stage->pointerUp({50, 20});
    EXPECT_EQ(b->currentFrame(), frame) << what;
  }
  EXPECT_EQ(stage->hitTestAt({50, 20}), b) << "its parts take no input of their own";

  b->setEnabled(false);
  EXPECT_EQ(b->currentFrame(), FrameButton::kDisabled);
  EXPECT_EQ(stage->hitTestAt({50, 20}), nullptr);
  // The pointer now rests over the disabled button, yet enabling it below gives the normal frame,
  // not the over frame.
  stage->pointerMove({50, 20});
  EXPECT_EQ(b->currentFrame(), FrameButton::kDisabled);
  b->setEnabled(true);
  EXPECT_EQ(b->currentFrame(), FrameButton::kNormal);
  m.ticks(3);
  EXPECT_EQ(b->currentFrame(), FrameButton::kNormal);
}

TEST_F(Buttons, AnArtButtonIsOneTargetThatShowsItsStates) {
  auto panel = space.makeAs<Sprite>("panel");
  stage->addChild(panel);
  auto chi = panel->getChildAs<ArtButton>("btnChi");
  ASSERT_NE(chi, nullptr);

  std::vector<std::string> clicked;
  // The listener sits on the panel, so it hears the clicks of both buttons as they bubble up, and
  // the target tells which one it was.
  panel->addEventListener(PointerEvent::kClick,
                          [&](Event& e) { clicked.push_back(static_cast<DisplayObject*>(e.target())->name()); });
  stage->pointerMove({10, 10});
  EXPECT_EQ(chi->state(), ArtButton::State::Over);
  stage->pointerDown({10, 10});
  EXPECT_EQ(chi->state(), ArtButton::State::Down);
  stage->pointerUp({10, 10});
  EXPECT_EQ(chi->state(), ArtButton::State::Over);
  // No move comes before this press; the press itself takes the pointer off btnChi, which falls
  // back to Up.
  stage->pointerDown({210, 10});
  stage->pointerUp({210, 10});
  EXPECT_EQ(chi->state(), ArtButton::State::Up);
  EXPECT_EQ(clicked, (std::vector<std::string>{"btnChi", "btnPeng"})) << "the button by its name, never a part";

  EXPECT_EQ(stage->hitTestAt({140, 10}), chi) << "the hit area reaches past the look";
  EXPECT_EQ(chi->getChildByName("label"), nullptr) << "the looks are the button's own";

  // There is no release between the two moves, so the press still belongs to btnChi when the
  // pointer returns, and it shows Down rather than Over.
  stage->pointerDown({10, 10});
  stage->pointerMove({10, 500});
  EXPECT_EQ(chi->state(), ArtButton::State::Up) << "dragged off while pressed";
  stage->pointerMove({10, 10});
  EXPECT_EQ(chi->state(), ArtButton::State::Down) << "and back on";
  stage->pointerUp({10, 10});

  chi->setEnabled(false);
  EXPECT_EQ(chi->state(), ArtButton::State::Up);
  EXPECT_EQ(stage->hitTestAt({10, 10}), nullptr);
  clicked.clear();
  stage->pointerDown({10, 10});
  stage->pointerUp({10, 10});
  EXPECT_TRUE(clicked.empty());
  // Enabled first, so that only the pointer flag can explain the empty hit test.
  chi->setEnabled(true);
  chi->setMouseEnabled(false);
  EXPECT_EQ(stage->hitTestAt({10, 10}), nullptr) << "the pointer flag is honoured too";
}
