// The fader: per-frame fade steps, removal once nearly clear, and survival across scenes.
#include "game/shell/fade_out_in.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

class FadeOutInTest : public ShellTest {
 protected:
  static FadeOutIn* MakeFader() {
    eng::GameObject* prefab = eng::Resources::Load("Prefab/FadeOutIn");
    // An ASSERT macro returns from a void function only, so a helper with a result records the
    // failure here and returns null; callers assert on that.
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return nullptr;
    return eng::Instantiate(prefab)->GetComponent<FadeOutIn>();
  }
  static eng::CanvasGroup* GroupOf(FadeOutIn* f) { return f->GetComponentInChildren<eng::CanvasGroup>(); }
};

TEST_F(FadeOutInTest, AFadeOutRemovesTheFaderOnceItIsNearlyClear) {
  // Each frame multiplies the alpha by 0.98. From 1 it takes 228 frames to fall below 0.01, since
  // 0.98^227 is still about 0.0102; from 0.5 it takes 194. At 0.005 the first frame already
  // removes the fader.
  const struct {
    const char* what;
    float alpha;
    float timeScale;
    int frames;  // the frame in which the alpha drops below 0.01
  } cases[] = {
      {"from opaque", 1, 1, 228},
      {"from opaque while paused: steps are per frame", 1, 0, 228},
      {"from half", 0.5f, 1, 194},
      {"already nearly clear", 0.005f, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine::Reset(21, 1000.0);
    FadeOutIn* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    // The reference turns false once the component is destroyed, whereas the raw pointer could not
    // be tested after that.
    eng::Ref<FadeOutIn> ref = fader;
    eng::CanvasGroup* group = GroupOf(fader);
    ASSERT_NE(group, nullptr);
    group->set_alpha(c.alpha);
    eng::Time::set_timeScale(c.timeScale);
    Step(5);
    EXPECT_FLOAT_EQ(group->alpha(), c.alpha) << "no fading before it is asked for";

    fader->StartFadeOut();
    EXPECT_TRUE(fader->fadingOut);
    // Stops one frame short, so that removal is tied to an exact frame and not just to some later
    // one.
    Step(c.frames - 1);
    ASSERT_TRUE(ref) << "gone too early";
    // The nearly clear row starts below the limit, so the check on the alpha would not hold for
    // it.
    if (c.frames > 1) {
      EXPECT_GE(group->alpha(), FadeOutIn::kGoneAlpha);
    }
    Step();
    EXPECT_FALSE(ref);
  }
}

TEST_F(FadeOutInTest, AFadeOutStepMovesTwoPercentOfTheWayToClear) {
  FadeOutIn* fader = MakeFader();
  ASSERT_NE(fader, nullptr);
  eng::CanvasGroup* group = GroupOf(fader);
  group->set_alpha(1);
  const float expected[] = {0.98f, 0.9604f, 0.941192f};
  for (float e : expected) {
    // Called directly with no frame in between: one call is one step, 1 to 0.98 to 0.9604.
    fader->FadeOut();
    EXPECT_NEAR(group->alpha(), e, 1e-6f);
  }
}

TEST_F(FadeOutInTest, FadeInStepsTowardOpaqueAndNeverRemovesTheFader) {
  FadeOutIn* fader = MakeFader();
  ASSERT_NE(fader, nullptr);
  eng::Ref<FadeOutIn> ref = fader;
  eng::CanvasGroup* group = GroupOf(fader);
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "the template starts clear";
  // Each step covers 3% of what is left to opaque: 0.0591 is 0.03 + 0.97 * 0.03.
  const float expected[] = {0.03f, 0.0591f, 0.087327f};
  for (float e : expected) {
    fader->FadeIn();
    // The frame must neither add a step of its own nor remove the fader, although its alpha is
    // still 0.03, close to the limit for removal.
    Step();
    EXPECT_NEAR(group->alpha(), e, 1e-6f);
  }
  // After 303 steps in total about 0.0001 is left, so the alpha comes close to 1 without passing
  // it.
  for (int i = 0; i < 300; ++i) {
    fader->FadeIn();
    Step();
  }
  EXPECT_TRUE(ref);
  EXPECT_GT(group->alpha(), 0.999f);
  EXPECT_LE(group->alpha(), 1.f);
}

TEST_F(FadeOutInTest, TheFaderSurvivesSceneChangesAndIsFoundByItsTag) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  FadeOutIn* fader = MakeFader();
  ASSERT_NE(fader, nullptr);
  eng::Ref<FadeOutIn> ref = fader;
  ASSERT_TRUE(eng::SceneManager::LoadScene("MapScene"));
  Step();
  // Checked before the tag lookup, so a fader lost with its scene is reported as such.
  ASSERT_TRUE(ref);
  eng::GameObject* tagged = eng::GameObject::FindWithTag("Fade");
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->GetComponent<FadeOutIn>(), fader);
}

TEST_F(FadeOutInTest, TheGroupMayBeOnAChildAndAFaderWithoutOneIsHarmless) {
  eng::GameObject* root = eng::GameObject::Create("Fader");
  auto* fader = root->AddComponent<FadeOutIn>();
  auto* group = eng::GameObject::Create("Cover", root)->AddComponent<eng::CanvasGroup>();
  group->set_alpha(0.5f);
  fader->FadeIn();
  // The group sits on a child and still gets its step: 0.5 + 0.5 * 0.03 is 0.515.
  EXPECT_NEAR(group->alpha(), 0.515f, 1e-6f);

  eng::GameObject* bare = eng::GameObject::Create("Bare");
  auto* lonely = bare->AddComponent<FadeOutIn>();
  eng::Ref<FadeOutIn> ref = lonely;
  lonely->StartFadeOut();
  // More than the 228 frames a fade from opaque takes. With no group there is no alpha to fall
  // below the limit, so the fader stays.
  Step(300);
  lonely->FadeIn();
  EXPECT_TRUE(ref);
}

}  // namespace
}  // namespace game::testing
