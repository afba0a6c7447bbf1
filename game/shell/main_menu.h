#pragma once
// The main menu ("StartScene"): the first scene and the one every mode returns to. On its first
// start in the process it also starts the application (display language, dispatcher, sprite pool,
// sound manager, frame rate) and counts a progress bar from 0 % to 100 % before it reveals the
// menu; later visits show the menu at once. Its buttons load the modes behind the loading screen.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace game {

class MainMenu : public eng::Component {
 public:
  ENG_COMPONENT(MainMenu)
  static constexpr float kLoadingTime = 0.25f;
  static constexpr float kProgressStepSeconds = 0.05f;
  static constexpr const char* kRevealState = "transtion";
  // How long the reveal plays when the start-up view has no such state to watch.
  static constexpr float kRevealSeconds = 0.6f;
  static constexpr const char* kRegisteredKey = "register_ocean_engine";

  // The platform calls of the start-up and of the first use, made by the ad library's provider;
  // unset, nothing is called.
  struct PlatformCalls {
    std::function<void()> showAntiAddictionTips, showAuthenticationDialog, onEventRegister, showSquareAd;
  };
  static inline PlatformCalls platformCalls;
  // Asks the shop scene to open its gem page or its skins page when it starts. The store installs
  // them; unset, the shop opens as it does by default.
  static inline std::function<void()> openPurchaseShop, openSkinShop;

  static inline bool showPurchaseDot = true;

  eng::Ref<eng::GameObject> LoadingView, MainView, redDot;
  eng::Ref<eng::GameObject> languagePanel;  // shown by the language button
  eng::Ref<eng::Image> FillImage;
  eng::Ref<eng::Text> ProgressText;
  int progressValue = 0;
  int progressTarget = 0;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  // Bindings: PlayButton, SagaModeButton, EndlessUndeadButton, TournamentButton,
  // AchievementsButton, StoreButton, PurchaseButton, SkinButton, GuideButton, LanguageButton.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void PlayButton();
  void SagaModeButton();
  void EndlessUndeadButton();
  void TournamentButton();
  void AchievementsButton();
  void StoreButton();
  void PurchaseButton();
  void SkinButton();
  void GuideButton();
  void LanguageButton();

  // Counts the bar on toward the target percentage, one per step.
  void UpdateProgressText(int target);

  // The display language for a system language name (as the platform reports it).
  static std::string DisplayLanguageFor(const std::string& systemLanguage);
  // A new process: no start-up ran, the marker is shown.
  static void ResetState();

 private:
  void StartApplication();
  void ShowProgress(int value);
  void FinishStartUp();
  void Load(const std::string& scene, bool overlay);
  void RegisterFirstUse();
  eng::Coroutine CountProgress(int steps);
  eng::Coroutine WatchReveal();
};

}  // namespace game
