// The start-of-battle scroll's opening sound.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/core/hud_controller.h"
#include "game/core/sound_manager.h"
#include "game/shell/start_of_game_scroll.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

using StartScrollSoundTest = BattleFixture;

// Opening the scroll sounds "ScrollOpen": full volume, priority 128, the default group.
TEST_F(StartScrollSoundTest, OpeningTheScrollSoundsItsKey) {
  SoundManager::Init();
  Step();
  SoundManager* sm = SoundManager::instance;
  ASSERT_NE(sm, nullptr);
  // Without loaded sounds the search below would find nothing for a reason unrelated to the
  // scroll.
  ASSERT_TRUE(SoundManager::hasLoaded);
  HudController* hud = Controller()->hud.get();
  ASSERT_TRUE(hud && hud->startOfGameScroll);
  auto* scroll = hud->startOfGameScroll->GetComponent<StartOfGameScroll>();
  ASSERT_NE(scroll, nullptr);
  // Silences whatever the battle's start left playing, so a source found playing afterwards was
  // started by Load().
  for (auto& source : sm->sources) source->Stop();
  scroll->Load();
  int played = 0;
  for (auto& source : sm->sources) {
    // Clip names are mapped back to their key, so the test does not depend on which clip was
    // played for it.
    if (!source->isPlaying() || !source->clip() || SoundManager::KeyOfClip(source->clip()->name()) != "ScrollOpen")
      continue;
    ++played;
    EXPECT_FLOAT_EQ(source->volume(), 1);
    EXPECT_EQ(source->priority(), 128);
    EXPECT_EQ(source->outputAudioMixerGroup(), sm->GetMixerGroup(SoundManager::MixerGroup::DEFAULT));
  }
  // The checks in the loop pass silently when no source matches; this count catches that.
  EXPECT_GT(played, 0) << "no ScrollOpen sounding";
}

}  // namespace
}  // namespace game::testing
