/*
 * Takes the game through start-up once, then serves the main menu's buttons. On the first visit
 * Start leads to StartApplication, which sets up the shared services and begins a counted progress
 * display; the end of the count triggers the reveal, and WatchReveal finally hides the loading
 * view. LoadingScreen::loadingComplete marks that this has happened, so a later visit goes
 * straight to the main view. The scene buttons go through Load, which runs the loading sequence on
 * this component.
 */
#include "game/shell/main_menu.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "engine/platform/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ad_services.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/shell/loading_screen.h"
#include "game/shell/loom.h"
#include "game/shell/sound_settings.h"
#include "game/shell/timed_interstitial.h"

namespace game {

namespace {
// The platform and shop hooks are optional, and calling an empty std::function would throw.
void Call(const std::function<void()>& fn) {
  if (fn) fn();
}
}  // namespace

void MainMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("LoadingView", LoadingView);
  r.ReadRef("MainView", MainView);
  r.ReadRef("FillImage", FillImage);
  r.ReadRef("ProgressText", ProgressText);
  r.ReadRef("redDot", redDot);
  r.ReadRef("languagePanel", languagePanel);
}

// The system name must match a table entry exactly: "Portuguese" gives "Portuguese (Brazil)",
// while a name not listed gives "English". The results have to be names the localization layer
// knows, or StartApplication keeps the language already set.
std::string MainMenu::DisplayLanguageFor(const std::string& systemLanguage) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"Arabic", "Arabic"},        {"Chinese", "Chinese (Simplified)"}, {"ChineseSimplified", "Chinese (Simplified)"},
      {"ChineseTraditional", "Chinese (Traditional)"}, {"Czech", "Czech"}, {"Dutch", "Dutch"},
      {"French", "French"},        {"German", "German"},                {"Greek", "Greek"},
      {"Indonesian", "Indonesian"}, {"Italian", "Italian"},             {"Japanese", "Japanese"},
      {"Korean", "Korean"},        {"Polish", "Polish"},                {"Portuguese", "Portuguese (Brazil)"},
      {"Romanian", "Romanian"},    {"Russian", "Russian"},              {"Spanish", "Spanish"},
      {"Swedish", "Swedish"},      {"Thai", "Thai"},                    {"Turkish", "Turkish"},
      {"Ukrainian", "Ukrainian"},  {"Vietnamese", "Vietnamese"},
  };
  for (const auto& [system, display] : kTable)
    if (systemLanguage == system) return display;
  return "English";
}

void MainMenu::ResetState() { showPurchaseDot = true; }

void MainMenu::Start() {
  // Prepares the overlay before any button needs it. With no load in progress, its own LateUpdate
  // hides it again.
  LoadingScreen::Init();
  if (LoadingScreen::loadingComplete) {
    if (LoadingView) LoadingView->SetActive(false);
    if (MainView) MainView->SetActive(true);
  } else {
    StartApplication();
  }
  if (redDot) redDot->SetActive(showPurchaseDot);
}

void MainMenu::StartApplication() {
  const std::string language = DisplayLanguageFor(eng::Application::systemLanguage());
  if (!eng::Localization::SetCurrentLanguage(language))
    eng::LogWarning("main menu: the display language '{}' is not known; the texts stay in {}", language,
                    eng::Localization::CurrentLanguage());
  eng::Localization::RefreshAll();
  Loom::Initialize();
  GamePool::InitWeaponsAndArmorSprites();
  SoundManager::Init();
  // The saved sound switches hold from the first sound on, not only after the next change.
  SoundSettings::ApplySnapshot(0);
  eng::Application::SetTargetFrameRate(60);
  eng::Time::set_timeScale(1);
  AdServices::EventReport(AdEvent::START_LOADING);
  if (AdServices::Platform() == AdPlatform::platform_oceanengine) {
    Call(platformCalls.showAntiAddictionTips);
    Call(platformCalls.showAuthenticationDialog);
  }
  if (LoadingView) LoadingView->SetActive(true);
  UpdateProgressText(100);
}

void MainMenu::ShowProgress(int value) {
  if (ProgressText) ProgressText->set_text(std::to_string(value) + "%");
  if (FillImage) FillImage->set_fillAmount(static_cast<float>(value) / 100.f);
}

void MainMenu::UpdateProgressText(int target) {
  // The target can only rise; an equal or lower one starts no new count.
  if (progressTarget >= target) return;
  // The old target is read for both the value and the step count before it is replaced. Going from
  // 0 to 100 shows 0% and starts a count of 100 steps.
  progressValue = progressTarget;
  const int steps = target - progressTarget;
  ShowProgress(progressValue);
  progressTarget = target;
  StartCoroutine(CountProgress(steps));
}

eng::Coroutine MainMenu::CountProgress(int steps) {
  for (int i = 0; i < steps; ++i) {
    // The first step comes without a wait, so 100 steps contain 99 waits.
    if (i > 0) co_await eng::WaitForSeconds(kProgressStepSeconds);
    ++progressValue;
    // Without a text the bar is not redrawn at each step; the call at the target sets it to its
    // final value.
    if (ProgressText) ShowProgress(progressValue);
    if (progressValue >= progressTarget) {
      ShowProgress(progressTarget);
      FinishStartUp();
      co_return;
    }
  }
}

void MainMenu::FinishStartUp() {
  // Set before the reveal has played, so returning to the menu skips start-up even if the player
  // left during the animation.
  LoadingScreen::loadingComplete = true;
  eng::Animator* animator = LoadingView ? LoadingView->GetComponent<eng::Animator>() : nullptr;
  if (animator) animator->Play(kRevealState);
  StartCoroutine(WatchReveal());
  AdServices::EventReport(AdEvent::LOAD_COMPLETE);
}

eng::Coroutine MainMenu::WatchReveal() {
  // Gives the animator a frame to enter the state started by FinishStartUp before its name and
  // time are read.
  co_await eng::NextFrame{};
  // The reveal lasts its state's length; without the state (or the animator) it lasts the usual
  // time. The view hides when the state has played through, and never later than that.
  float length = kRevealSeconds;
  if (eng::Animator* animator = LoadingView ? LoadingView->GetComponent<eng::Animator>() : nullptr;
      animator && animator->controller()) {
    // The state's length is scaled by the playing speed: 2 seconds at speed 0.5 last 4. The floor
    // of 0.01 avoids a division by zero and limits the wait to 100 times the length.
    for (const auto& state : animator->controller()->states())
      if (state.name == kRevealState) length = state.length / std::max(animator->speed(), 0.01f);
  }
  const float end = eng::Time::time() + length;
  for (;;) {
    // Looked up again each frame, because the view or its animator may go away between frames; the
    // time limit then ends the wait.
    eng::Animator* animator = LoadingView ? LoadingView->GetComponent<eng::Animator>() : nullptr;
    // A normalized time above 1 means the state has played through once.
    const bool played =
        animator && animator->GetCurrentStateName() == kRevealState && animator->GetCurrentNormalizedTime() > 1;
    if (played || eng::Time::time() >= end) break;
    co_await eng::NextFrame{};
  }
  if (LoadingView) LoadingView->SetActive(false);
  AdServices::EventReport(AdEvent::ENTER_MAIN_SCENE);
  if (AdServices::Platform() == AdPlatform::XIAO_MI) Call(platformCalls.showSquareAd);
}

void MainMenu::Load(const std::string& scene, bool overlay) {
  // A press during a running load starts no second one, since LoadLevel returns early, but
  // whatever the button does after Load still happens.
  StartCoroutine(LoadingScreen::LoadLevel(scene, overlay, kLoadingTime));
}

void MainMenu::RegisterFirstUse() {
  // Tested before the saved flag, so other platforms neither read nor write it.
  if (AdServices::Platform() != AdPlatform::platform_oceanengine) return;
  if (eng::PlayerPrefs::GetInt(kRegisteredKey, 0) != 0) return;
  // Saved before the hook is called, so the hook is not called again even if it fails or leads
  // back here.
  eng::PlayerPrefs::SetInt(kRegisteredKey, 1);
  Call(platformCalls.onEventRegister);
}

void MainMenu::PlayButton() {
  Load("CampaignScene", false);
  AdServices::EventReport(AdEvent::CLICK_CLASSIC);
  RegisterFirstUse();
}

void MainMenu::SagaModeButton() { Load("SagaScene", true); }

void MainMenu::EndlessUndeadButton() {
  Load("EndlessUndeadScene", true);
  AdServices::EventReport(AdEvent::CLICK_ENDLESSUNDEAD);
  RegisterFirstUse();
}

void MainMenu::TournamentButton() {
  Load("TournamentScene", true);
  AdServices::EventReport(AdEvent::CLICK_TOURNAMENT);
  RegisterFirstUse();
}

void MainMenu::AchievementsButton() {
  Load("AchievementsScene", false);
  MenuAdverts::TimedInterstitial();
}

void MainMenu::StoreButton() { Load("ShopScene", false); }

void MainMenu::PurchaseButton() {
  // Start sets the dot from this flag, so hiding the object alone would not be enough.
  showPurchaseDot = false;
  if (redDot) redDot->SetActive(false);
  // The hook runs before the load is requested. SkinButton leads to the same scene, so the hook is
  // what tells the two requests apart.
  Call(openPurchaseShop);
  StoreButton();
}

void MainMenu::SkinButton() {
  Call(openSkinShop);
  StoreButton();
}

void MainMenu::GuideButton() {
  Load("GuideScene", false);
  MenuAdverts::TimedInterstitial();
}

void MainMenu::LanguageButton() {
  if (languagePanel) languagePanel->SetActive(true);
}

bool MainMenu::HandleMessage(std::string_view method, const std::string&) {
  // Scene bindings reach the buttons by these exact names, so a new button needs a row here. The
  // message argument is ignored, and an unlisted name returns false.
  static const std::pair<std::string_view, void (MainMenu::*)()> kButtons[] = {
      {"PlayButton", &MainMenu::PlayButton},
      {"SagaModeButton", &MainMenu::SagaModeButton},
      {"EndlessUndeadButton", &MainMenu::EndlessUndeadButton},
      {"TournamentButton", &MainMenu::TournamentButton},
      {"AchievementsButton", &MainMenu::AchievementsButton},
      {"StoreButton", &MainMenu::StoreButton},
      {"PurchaseButton", &MainMenu::PurchaseButton},
      {"SkinButton", &MainMenu::SkinButton},
      {"GuideButton", &MainMenu::GuideButton},
      {"LanguageButton", &MainMenu::LanguageButton},
  };
  for (const auto& [name, fn] : kButtons) {
    if (method == name) {
      (this->*fn)();
      return true;
    }
  }
  return false;
}

}  // namespace game
