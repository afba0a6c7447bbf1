// A mine on its own: gold taken out until it is empty, the gold pile shrinking, the mine gone
// at the end; and a mine without gold at start handled without a division by zero.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_services.h"
#include "game/core/mine.h"
#include "game/core/register_components.h"

namespace game {
namespace {

// Needs no battle: the engine with its services and an otherwise empty world are enough to run a
// mine.
class MineExtractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::InstallEngineServices();
    eng::ResetEngine(77, 1000.0);
  }
  void TearDown() override { eng::World::Get().Clear(); }

  // Gold and pile are set before the frame runs, because Start takes the initial gold and the
  // initial scale from them. Later scaling is measured against those two values.
  Mine* MakeMine(int gold, float pileScale) {
    eng::GameObject* go = eng::GameObject::Create("Mine", nullptr);
    go->transform()->set_position({3, -3.5f, 0});
    eng::GameObject* pile = eng::GameObject::Create("Gold", go);
    pile->transform()->set_localScale({pileScale, pileScale, 1});
    Mine* m = go->AddComponent<Mine>();
    m->gold = gold;
    m->goldToScale = pile;
    eng::Engine::Frame(1.f / 60);  // Start
    return m;
  }
};

TEST_F(MineExtractionTest, ExtractionTakesWhatIsLeftAndShrinksThePileToEmpty) {
  // requests and taken run in parallel. With 100 gold and three requests of 70, the mine gives 70,
  // then the remaining 30, and the third counts as 0.
  const struct {
    const char* name;
    int gold;
    std::vector<int> requests, taken;
  } cases[] = {
      {"exact drain", 100, {40, 60}, {40, 60}},
      {"last request larger than the rest", 100, {70, 70, 70}, {70, 30, 0}},
      {"one request beyond everything", 25, {1000}, {25}},
      {"nothing asked", 50, {0, 50}, {0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mine* m = MakeMine(c.gold, 2);
    EXPECT_EQ(m->initialGold, c.gold);
    EXPECT_FLOAT_EQ(m->initialGoldScale, 2);
    int left = c.gold;
    for (size_t i = 0; i < c.requests.size(); ++i) {
      // An emptied mine switches itself off, and from then on the loop counts 0 without calling
      // it.
      const bool wasActive = m->gameObject()->activeSelf();
      const int got = wasActive ? m->ExtractGold(c.requests[i]) : 0;
      EXPECT_EQ(got, c.taken[i]) << "request " << i;
      left -= got;
      EXPECT_EQ(m->gold, left);
      // The pile shrinks in proportion to the gold left: after 40 of 100 are taken at scale 2, it
      // is 60 / 100 * 2 = 1.2.
      const float s = static_cast<float>(left) / static_cast<float>(c.gold) * 2;
      EXPECT_FLOAT_EQ(m->goldToScale->transform()->localScale().x, s);
      EXPECT_FLOAT_EQ(m->goldToScale->transform()->localScale().y, s);
      EXPECT_EQ(m->HasGold(), left > 0);
      EXPECT_EQ(m->gameObject()->activeSelf(), left > 0);
    }
    EXPECT_EQ(m->gold, 0);
  }
}

// Starting at 0 gold, the share left would be 0 / 0. The pile must keep its scale of 1.5, and the
// mine still ends up switched off.
TEST_F(MineExtractionTest, AMineStartedWithoutGoldIsSkippedNotDividedBy) {
  Mine* m = MakeMine(0, 1.5f);
  EXPECT_FALSE(m->HasGold());
  EXPECT_EQ(m->ExtractGold(10), 0);
  EXPECT_FLOAT_EQ(m->goldToScale->transform()->localScale().x, 1.5f);
  EXPECT_FALSE(m->gameObject()->activeSelf());
}

// No frame runs after AddComponent, so Start has not happened. Both calls must answer false in
// that state, even with a null miner.
TEST_F(MineExtractionTest, ABeforeStartMineHasNoSpace) {
  eng::GameObject* go = eng::GameObject::Create("Mine", nullptr);
  Mine* m = go->AddComponent<Mine>();
  EXPECT_FALSE(m->HasSpaceForMiner(nullptr));
  EXPECT_FALSE(m->ReserveSpotForMiner(nullptr));
}

}  // namespace
}  // namespace game
