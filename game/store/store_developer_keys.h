#pragma once
// The developer keys of the store screens: B gives 10000 gems (channel "test", with flying
// gems), G gives ten loot boxes (with their effects). They act only in a developer build
// (eng::Application::isEditor); a release build ignores them.
namespace game {

struct StoreDeveloperKeys {
  static constexpr int FREE_GEMS = 10000;
  static constexpr int FREE_BOXES = 10;

  // Called every frame by a store screen; true when a key acted this frame.
  static bool Poll();
};

}  // namespace game
