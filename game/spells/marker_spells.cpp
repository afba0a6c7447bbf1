/*
 * Plays one sound when a cast reaches its first Start.
 */
#include "game/spells/marker_spells.h"

namespace game {

void TrainingHaste::OnCast() {
  SoundManager::PlayAtCamera("MinerGoldRush", 0.7f, false, 1, SoundManager::MixerGroup::UI);
}

}  // namespace game
