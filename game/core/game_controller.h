#pragma once
// The match controller of a battle scene: builds the two teams from the level script,
// places mines and the barricade, ticks both teams every physics step, and owns the
// geometry of the battlefield.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/runtime_only.h"
#include "game/core/unit_type.h"
#include "game/core/difficulty.h"

namespace eng {
class AudioSource;
class ScrollRect;
class RectTransform;
class Canvas;
}  // namespace eng

namespace game {

class Team;
class Statue;
class Mine;
class Barricade;
class HudController;
class LevelScript;
class Personality;

class GameController : public eng::Component {
 public:
  ENG_COMPONENT(GameController)
  GameController();
  GameController(const GameController& other);
  ~GameController() override;

  // ---- shared state -------------------------------------------------------------------------
  static constexpr float BATTLEFIELD_TOP = -2.2807f;
  static constexpr float BATTLEFIELD_BOTTOM = -4.773f;
  static constexpr float BOTTOM_SCALE = 1.14f;
  static constexpr float TOP_SCALE = 0.76f;
  static constexpr int STARTING_GOLD = 500;
  static inline GameController* instance = nullptr;
  static inline std::string GameLevel = "Level1";
  static inline Personality* personalityToLoad = nullptr;
  static constexpr int POPULATION_LIMIT = 50;
  static inline float FAKE_GRAVITY = 0;

  struct SoundEffect {
    eng::AudioClipPtr clip;
    float volume = 1;
  };

  // ---- fields, in the order of the design ---------------------------------------------------
  eng::Ref<eng::GameObject> playerStar, enemyStar;
  eng::Ref<eng::AudioSource> backgroundMusic;
  eng::RuntimeOnly<Team> friendlyTeam, enemyTeam;
  eng::Ref<Statue> friendlyStatue, enemyStatue;
  eng::Ref<eng::GameObject> friendlyWall, enemyWall;
  std::vector<eng::Ref<Mine>> mines;
  DifficultyModifiers difficultyModifers;
  bool hasStarted = false;
  int unitId = 0;
  std::vector<eng::Ref<Barricade>> barricades;
  Team* winningTeam = nullptr;  // one of the two teams above, or none
  eng::Ref<HudController> hud;
  eng::Ref<eng::GameObject> tutorialMessage;
  eng::Ref<eng::GameObject> screenEdgeLeft, screenEdgeRight;
  eng::Ref<eng::RectTransform> hudBoundary;
  eng::Ref<eng::Canvas> screenSpaceCanvas;
  eng::Ref<eng::ScrollRect> backgroundScrollRect;
  eng::Ref<eng::RectTransform> backgroundViewPort, backgroundContent;
  eng::Ref<eng::GameObject> endlessUndeadCanNotSaveAndQuit;
  int gemReward = 0;
  eng::Bounds cameraBounds;
  bool gameOver = false;
  bool showGetMoreGold = false;
  int showGetMoreGoldTimes = 1;
  UnitType addUnitType = UnitType::SWORDSMAN;
  int addUnitCount = 0;
  // The gold the last get-more-gold offer holds out (what its screen gives).
  int getMoreGoldAmount = 0;
  eng::Ref<LevelScript> level;

  // ---- engine hooks -------------------------------------------------------------------------
  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  // Bindings named in the data: StartGame, DelayedStartGame, ScrollRectMove ("x,y"),
  // OpenShop, CloseShop, InitAddUnitParams.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  // ---- geometry and helpers -----------------------------------------------------------------
  static float BattlefieldScale(float y);
  static int layerOrder(float y);
  static void SetRenderLayer(eng::GameObject* obj, float z);
  static void SetRenderLayer(eng::GameObject* obj, eng::GameObject* reference);
  // 0 without a main camera.
  static float ScreenWidth();
  // Without a main camera everything counts as on screen.
  static bool IsOnScreen(eng::Vector3 position);
  static eng::GameObject* SpawnEffect(const std::string& name, eng::Vector3 position, const std::string& sortingLayer);
  static std::string FormatTime(int seconds);
  static void PlayRandomSound(const std::vector<SoundEffect>& sounds);
  // y at the fraction of the field's depth (0 the far edge, 1 the near edge).
  static float DepthY(float fraction) { return BATTLEFIELD_TOP + (BATTLEFIELD_BOTTOM - BATTLEFIELD_TOP) * fraction; }

  // The inner sides of the two screen edges' colliders (the object's x without one).
  float LeftEdgeInnerX() const;
  float RightEdgeInnerX() const;
  // Midpoint of the two statues' x; a missing statue counts at its side's inner edge.
  float StatueMidX() const;

  // ---- match operations ---------------------------------------------------------------------
  bool IsPaused() const;
  void StartGame();
  void DelayedStartGame();
  void SetCameraPosition(float x, float t);
  void ScrollRectMove(eng::Vector2 normalized);
  eng::GameObject* InitMine(eng::Vector3 position, Team* team);
  void InitAddUnitParams();
  void OpenShop();
  void CloseShop();

  LevelScript* Level() const;

  // ---- match end (game_controller_match_end.cpp) --------------------------------------------
  static constexpr float WIN_SCREEN_DELAY = 4;
  static constexpr float LOSE_SCREEN_DELAY = 3;
  static constexpr float ENDLESS_SAVE_AND_QUIT_MIN_TIME = 30;
  // How leaving the battle loads the next scene: `overlay` through the loading screen (minimum
  // LOADING_MIN_TIME, its image shown when `showLoadingImage`), else directly. The shell installs
  // it; unset, the scene loads directly.
  static constexpr float LOADING_MIN_TIME = 0.25f;
  static inline std::function<void(const std::string& scene, bool overlay, bool showLoadingImage)> sceneLoader;
  // The scene the last Quit, Restart or campaign completion asked for ("" none yet).
  std::string nextScene;

  void Win();
  void Lose();
  void DelayedWin();
  void DelayedLose();
  void Quit();
  void Restart();
  void ShowUnlockOrQuit();
  void SaveAndQuitForEndlessUndead();
  void ShowStatueDeath();
  // Whole seconds since the battle scene loaded.
  int SecondsSinceSceneLoaded() const;
  // The value of the reports of a battle: the difficulty's name, "_" and a number (the
  // campaign level, the tournament tier or the endless day).
  static std::string DifficultyKey(int number);

 private:
  void LoadNextScene(const std::string& scene, bool overlay = true, bool showLoadingImage = true);
  void QuitCampaign();
  void HideHud();
  void ShowWinTexts();
  void AwardGems();
  void StartFade();

  void LoadLevelScript();
  void InitMines();
  void InitMinesForATeam(Team* team);
  void InitMinesForGoldRush();
  void InitBarricades();
  void CreateBarricade(Team* team);
  void InitBackground();
  void ShowStartOfGame();
  void ReportStart();
  void UpdateGetMoreGoldOffer();
  eng::Coroutine LoadShopSequence();

  bool shopOpen_ = false;
  int scrollListener_ = -1;
};

}  // namespace game
