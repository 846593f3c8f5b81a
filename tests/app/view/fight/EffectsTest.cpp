/*
 * Checks the table's short-lived visuals: firework colours, the movies of the effects layer and
 * the call bubbles of a seat. Each effect is started by one call, runs on the manual clock and
 * then removes itself, reports through an event, or does both; the fixture collects those reports
 * in `raised`. Tests stop one millisecond before the end and then take the last one, to fix the
 * duration exactly. Resets and disposals are followed by a long wait, which would expose a timer
 * or move left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/model/single/FightData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FireworkColours.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/UserTalkView.h"
#include "platform/assets/Timeline.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/FilterRendering.h"
#include "tests/app/view/fight/PanelFixture.h"

namespace app {
namespace {

TEST(FireworkColours, EverySparkGetsAColourInItsRangesEachTimeFrameOneShows) {
  testsupport::FakeArt art;
  if (!art.loaded) {
    GTEST_SKIP() << "the art is not built";
  }
  platform::Scope scope;
  // Installed before the firework is made, because the colours are set when frame 1 is shown, and
  // a new clip shows it at once.
  FireworkColours::install(art.space, scope);
  auto firework = art.space.makeAs<platform::Timeline>(FireworkColours::SYMBOL);
  ASSERT_NE(firework, nullptr);
  std::set<float> reds;
  int sparks = 0;
  for (int i = 1; i <= FireworkColours::MAX_SPARKS; ++i) {
    const auto spark = firework->getChildByName("yh" + std::to_string(i));
    if (!spark) {
      // The spark names may have gaps up to MAX_SPARKS, so an absent one is passed over and the
      // total is checked after the loop.
      continue;
    }
    ++sparks;
    const auto c = platform::colorTransform(*spark);
    for (const float m : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier}) {
      EXPECT_GE(m, 0);
      EXPECT_LE(m, 100);
    }
    for (const float o : {c.redOffset, c.greenOffset, c.blueOffset}) {
      EXPECT_GE(o, 0);
      EXPECT_LE(o, 255);
    }
    // Alpha is the same for each spark; only the three colour channels vary.
    EXPECT_EQ(c.alphaMultiplier, 100);
    EXPECT_EQ(c.alphaOffset, 100);
    reds.insert(c.redOffset);
  }
  EXPECT_EQ(sparks, 17);
  // One shared colour for the whole firework would leave a single red offset in the set.
  EXPECT_GT(reds.size(), 1u) << "drawn for each spark";
  // Coming back to frame 1 draws new colours.
  const auto first = platform::colorTransform(*firework->getChildByName("yh1"));
  // Frame 1 has to be left and entered again, since the new colours come with its being shown.
  // Three multipliers and three offsets would all have to repeat for the comparison below to fail
  // by chance.
  firework->gotoAndStop(2);
  firework->gotoAndStop(1);
  EXPECT_NE(platform::colorTransform(*firework->getChildByName("yh1")), first);
  // The hook goes with its owner.
  scope.dispose();
  // Only clips made after the scope ended can show that the hook is gone; the earlier firework
  // keeps its colours.
  auto plain = art.space.makeAs<platform::Timeline>(FireworkColours::SYMBOL);
  EXPECT_TRUE(platform::colorTransform(*plain->getChildByName("yh1")).isIdentity());
}

// The table's effects layer on the built art; the table view makes it.
class EffectsTest : public testsupport::PanelFixture {
 protected:
  McMovieManager& movies() const { return *fight->movieManager()->mcMovieManger(); }
  platform::DisplayObjectContainer& layer() const { return *movies().container(); }
  // Null once the effect has left the layer, so the tests use it for both presence and removal.
  std::shared_ptr<platform::DisplayObject> effect(const char* name) const { return layer().getChildByName(name); }
};

TEST_F(EffectsTest, TheBannerLandsAfterOneSecondAndThenReportsOnce) {
  movies().startGame();
  const auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(effect("start"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->x(), 800);
  EXPECT_EQ(box->y(), 60);
  ASSERT_EQ(box->numChildren(), 1);
  // The image moves inside a box that stays at its place, so its y is relative to the box. Holding
  // it here lets its final position be read after the box is gone.
  const auto image = box->getChildAt(0);
  loop.advance(500);
  EXPECT_GT(image->y(), 0) << "it falls";
  loop.advance(499);
  EXPECT_TRUE(raised.empty());
  loop.advance(1);
  EXPECT_EQ(image->y(), 420);
  EXPECT_EQ(raised, std::vector<std::string>{"MOVIE_COMPLETE(start)"});
  EXPECT_EQ(effect("start"), nullptr);
  loop.advance(5000);
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(EffectsTest, ABannerOrAFlightWithoutArtStillReportsOnTime) {
  // From here each symbol lookup yields nothing, so the effects have no picture to move but must
  // keep their timing: play waits for these reports.
  LibData::instance()->setSymbolSource([](const std::string&) { return nullptr; });
  movies().startGame();
  loop.advance(999);
  EXPECT_TRUE(raised.empty());
  loop.advance(1);
  EXPECT_EQ(raised, std::vector<std::string>{"MOVIE_COMPLETE(start)"});
  movies().showGetCardMovie({0, 0}, {100, 100}, OWN, 7);
  loop.advance(300);
  // The banner's report is still in the list, so only the newest entry is compared.
  EXPECT_EQ(raised.back(), "MOVIE_COMPLETE(getCard)");
}

TEST_F(EffectsTest, AFlightReportsItsPlayerAndCardAndStaysUntilFinished) {
  std::vector<MovieCompleteData> done;
  parent->addEventListener(Events::MOVIE_COMPLETE, [&](platform::Event& e) {
    // Copies the data, as the event is not there any more when the test looks at it.
    done.push_back(*static_cast<HasDataEvent&>(e).dataAs<MovieCompleteData>());
  });
  movies().showGetCardMovie({900, 100}, {300, 700}, OWN, 13);
  const auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(effect("getCardMovie"));
  ASSERT_NE(box, nullptr);
  const auto card = box->getChildAt(0);
  EXPECT_EQ(card->width(), 58);
  EXPECT_EQ(card->height(), 158);
  EXPECT_EQ(card->x(), 900);
  loop.advance(299);
  EXPECT_TRUE(done.empty());
  loop.advance(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].type, "getCard");
  EXPECT_EQ(done[0].chrId, OWN);
  EXPECT_EQ(done[0].cardId, 13);
  EXPECT_EQ(card->x(), 300);
  EXPECT_EQ(card->y(), 700);
  EXPECT_NE(effect("getCardMovie"), nullptr) << "the holder waits for the card to show at the seat";
  // The flight's holder goes by its name, and only on this call; its own end just reports.
  movies().onFinishMove("getCardMovie");
  EXPECT_EQ(effect("getCardMovie"), nullptr);
}

// Unlike the banner and the flight, this one ends silently, so its removal is the only sign.
TEST_F(EffectsTest, TheHuAnimationPlaysCentredForThreeSeconds) {
  movies().showHuMovie();
  const auto hu = effect("hu");
  ASSERT_NE(hu, nullptr);
  EXPECT_EQ(hu->x(), (1920 - hu->width()) / 2);
  EXPECT_EQ(hu->y(), (1080 - hu->height()) / 2);
  loop.advance(2999);
  EXPECT_NE(effect("hu"), nullptr);
  loop.advance(1);
  EXPECT_EQ(effect("hu"), nullptr);
  EXPECT_TRUE(raised.empty()) << "it reports nothing";
}

TEST_F(EffectsTest, TheDeckGivesUpItsTopCards) {
  EXPECT_EQ(movies().delCardBox(), std::nullopt) << "no deck yet";
  movies().showSendCardBox();
  const auto deck = effect("sendCardBox");
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->x(), (1920 - deck->width()) / 2);
  EXPECT_EQ(movies().cardsLeft(), 80);
  // Asking for zero cards gives no position and leaves the deck as it is.
  EXPECT_EQ(movies().delCardBox(0), std::nullopt);
  EXPECT_EQ(movies().cardsLeft(), 80);
  // With 21 cards gone, the top child is the 22nd card. Its position is noted before the deck is
  // built again, then compared with what taking 22 at once returns: the place of the last card
  // taken. That leaves 80 - 22 = 58.
  movies().delCardBox(21);
  const auto top = std::static_pointer_cast<platform::DisplayObjectContainer>(deck);
  const auto twentySecond = top->getChildAt(top->numChildren() - 1)->localToGlobal({0, 0});
  movies().showSendCardBox();
  EXPECT_EQ(movies().delCardBox(22), twentySecond);
  EXPECT_EQ(movies().cardsLeft(), 58);
  // Taking more than there are stops quietly at the empty deck.
  EXPECT_NE(movies().delCardBox(100), std::nullopt);
  EXPECT_EQ(movies().cardsLeft(), 0);
  // An empty deck still gives a point, unlike a missing deck or a count of zero, which give
  // nullopt.
  EXPECT_EQ(movies().delCardBox(), (platform::Point{0, 0})) << "the screen origin when none was taken";
}

TEST_F(EffectsTest, TheHaiDiGridFillsTenARowAndStaysCentred) {
  // A start point alone is not enough: the grid appears only while a deck is there.
  movies().showHaiDiCard(platform::Point{100, 100}, 3);
  EXPECT_EQ(effect("haiDiCardContain"), nullptr) << "nothing without a deck";
  movies().showSendCardBox();
  // One card every 300 ms, each flying 0.3 s from the deck's top card.
  for (int i = 0; i < 11; ++i) {
    // The deck's top card is removed and its position is where the flight starts. The 300 ms that
    // follow let the card land before the next one leaves.
    movies().showHaiDiCard(movies().delCardBox(), i);
    loop.advance(300);
  }
  const auto grid = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(effect("haiDiCardContain"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->numChildren(), 11);
  // The cell follows from the index: 9 is column 9 of row 0, so x is 432, and 10 is column 0 of
  // row 1, so y is 48.
  EXPECT_EQ(grid->getChildAt(9)->x(), 9 * 48);
  EXPECT_EQ(grid->getChildAt(9)->y(), 0);
  EXPECT_EQ(grid->getChildAt(10)->x(), 0) << "the 11th card opens the second row";
  EXPECT_EQ(grid->getChildAt(10)->y(), 48);
  EXPECT_EQ(grid->x(), (1920 - grid->width()) / 2) << "centred on the ten cards of its widest row";
  EXPECT_EQ(grid->y(), 20);
  EXPECT_TRUE(raised.empty());

  // Without a start point there is no flight: the shortage is reported and the card, index 11,
  // goes to column 1 of row 1.
  movies().showHaiDiCard(std::nullopt, 5);
  EXPECT_EQ(raised, std::vector<std::string>{"DEBUG_SEND_BUG(显示海底牌时，底牌不够。)"});
  EXPECT_EQ(grid->getChildAt(11)->x(), 48) << "put straight into its cell";
  EXPECT_EQ(grid->getChildAt(11)->y(), 48);
}

// A reset (stopAllMovie) or the table's end takes every effect with its timers and moves: nothing that
// was under way reports into the next table.
TEST_F(EffectsTest, ALateCompletionAfterAResetDoesNothing) {
  // The reset comes first, since the table is used again after it; the dispose ends it for good.
  for (const bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "dispose" : "reset");
    raised.clear();
    movies().startGame();
    movies().showGetCardMovie({0, 0}, {100, 100}, OWN, 7);
    movies().showHuMovie();
    movies().showSendCardBox();
    movies().showHaiDiCard(movies().delCardBox(), 4);
    // Shorter than the 300 ms of the quickest effect, so all of them are still under way when they
    // are cut off.
    loop.advance(100);
    if (dispose) {
      fight->dispose();
    } else {
      fight->continueInitialize();
    }
    EXPECT_EQ(layer().numChildren(), 0);
    loop.advance(5000);
    EXPECT_TRUE(raised.empty());
  }
  EXPECT_EQ(scope.liveCount(), 0u);
}

// A seat's call bubbles, on the stage.
class BubblesTest : public testsupport::PanelFixture {
 protected:
  std::shared_ptr<UserTalkView> talk;
  std::vector<std::string> voices;

  void SetUp() override {
    PanelFixture::SetUp();
    // A skip in the base SetUp returns to here and not out of the test, so going on must be
    // prevented by hand.
    if (IsSkipped()) {
      return;
    }
    talk = UserTalkView::create(scope, &loop);
    parent->addChild(talk);
    parent->addEventListener(Events::PLAY_VOICE, [this](platform::Event& e) {
      voices.push_back(static_cast<HasDataEvent&>(e).dataAs<PlayVoiceData>()->soundInfo._linkName);
    });
  }
  void TearDown() override {
    // Null after a skip. The bubbles end before the base fixture takes down the scope and loop
    // they were made with.
    if (talk) {
      talk->dispose();
    }
    PanelFixture::TearDown();
  }
  // The bubble's first child is a holder, and the word is the topmost child of that holder. The
  // casts of the containers are unchecked, but a topmost child that is no timeline gives null.
  std::shared_ptr<platform::Timeline> word(const std::shared_ptr<platform::DisplayObject>& bubble) const {
    const auto holder = std::static_pointer_cast<platform::DisplayObjectContainer>(
        std::static_pointer_cast<platform::DisplayObjectContainer>(bubble)->getChildAt(0));
    return std::dynamic_pointer_cast<platform::Timeline>(holder->getChildAt(holder->numChildren() - 1));
  }
};

TEST_F(BubblesTest, ACallShowsItsWordAndSpeaksInTheSpeakersVoiceForTwoSeconds) {
  struct Case {
    const char* type;
    const char* label;
    const char* voice;
  };
  auto speaker = std::make_shared<UserInfo>();
  speaker->_isFamale = true;
  speaker->_soundRanIndex = 2;
  fightData()._yuYin = 0;
  // An empty label marks a type without a word: its bubble still appears and lasts as long, but
  // stays blank and silent.
  for (const Case& c : {Case{"3", "chi", "call/chi"}, Case{"4", "wei", "call/wei"}, Case{"5", "peng", "call/peng"},
                        Case{"15", "hu", "call/hu"}, Case{"9", "", ""}, Case{"null", "", ""}}) {
    SCOPED_TRACE(c.type);
    voices.clear();
    talk->playMovie(1, c.type, speaker);
    const auto bubble = talk->getChildByName(c.type);
    ASSERT_NE(bubble, nullptr);
    const auto clip = word(bubble);
    ASSERT_NE(clip, nullptr);
    if (*c.label != 0) {
      EXPECT_EQ(clip->currentLabel(), c.label);
      // The folder depends on the speaker and the voice setting above; type 3 here asks for
      // gameResource/kov/sound/puTong2/v/call/chi.mp3.
      EXPECT_EQ(voices, std::vector<std::string>{std::string("gameResource/kov/sound/puTong2/v/") + c.voice + ".mp3"});
    } else {
      EXPECT_EQ(clip->currentFrame(), 1) << "the word stays blank";
      EXPECT_TRUE(voices.empty()) << "and says nothing";
    }
    loop.advance(1999);
    EXPECT_NE(talk->getChildByName(c.type), nullptr);
    loop.advance(1);
    EXPECT_EQ(talk->getChildByName(c.type), nullptr);
    EXPECT_EQ(voices.size(), *c.label != 0 ? 1u : 0u) << "spoken once";
  }
}

TEST_F(BubblesTest, TwoBubblesOfOneTypeGoOneByOne) {
  // No speaker is given; the bubble shows all the same.
  talk->playMovie(0, "5", nullptr);
  loop.advance(500);
  talk->playMovie(0, "5", nullptr);
  EXPECT_EQ(talk->numChildren(), 2);
  // The first bubble ends at 2000 and the second, begun at 500, at 2500. Both carry the same name,
  // so each end must take one bubble and leave the other its remaining time.
  loop.advance(1500);
  EXPECT_EQ(talk->numChildren(), 1);
  loop.advance(499);
  EXPECT_EQ(talk->numChildren(), 1);
  loop.advance(1);
  EXPECT_EQ(talk->numChildren(), 0);
}

TEST_F(BubblesTest, ClearingTheSeatEndsItsBubblesTimers) {
  std::vector<std::string> ended;
  parent->addEventListener(Events::TALK_MOVIE_COMPLETE, [&](platform::Event& e) { ended.push_back(e.type()); });
  talk->playMovie(2, "3", nullptr);
  talk->playMovie(2, "15", nullptr);
  // Two ways out are tried: clearing ends two running bubbles, then disposing ends a third that
  // was started after the clear.
  talk->clearAll();
  EXPECT_EQ(talk->numChildren(), 0);
  talk->playMovie(2, "4", nullptr);
  talk->dispose();
  // Longer than the two seconds of a bubble, so a surviving timer would have reported by now.
  loop.advance(3000);
  EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace app
