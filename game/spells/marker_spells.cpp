#include "game/spells/marker_spells.h"

namespace game {

void TrainingHaste::OnCast() { PlayAtCamera("MinerGoldRush", 0.7f, false, 1, SoundManager::MixerGroup::UI); }

}  // namespace game
