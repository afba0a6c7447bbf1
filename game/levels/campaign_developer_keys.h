#pragma once
// The campaign map's developer key: R starts the current campaign slot over (its document is
// deleted and written anew) and loads "MapScene" again at once. It acts only in a developer
// build (eng::Application::isEditor); a release build ignores it.
namespace game {

struct CampaignDeveloperKeys {
  // Called every frame by the campaign map; true when the key acted this frame.
  static bool Poll();
};

}  // namespace game
