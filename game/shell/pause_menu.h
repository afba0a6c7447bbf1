#pragma once
// The pause menu over a battle: it holds the game at time scale 0 while shown, offers the
// buttons of the battle's mode, and carries the music and effects switches.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Toggle;
}  // namespace eng

namespace game {

class PauseMenu : public eng::Component {
 public:
  ENG_COMPONENT(PauseMenu)
  static constexpr float kSnapshotSeconds = 0.5f;

  eng::Ref<eng::Toggle> toggleMusic, toggleSound;
  eng::Ref<eng::GameObject> campaignMenu, tournamentMenu, endlessUndeadMenu, areyouSure;

  void ReadFields(eng::FieldReader& r) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // Bindings: MusicToggle, SoundToggle (the switches' changes).
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void MusicToggle();
  void SoundToggle();

 private:
  bool shown_ = false;
};

}  // namespace game
