/*
 * Sets up a battle and drives it. Start loads the level script, builds both teams, places mines
 * and a barricade, then either begins the match or shows the opening scroll. From then on
 * FixedUpdate advances the teams and the HUD, while Update handles the pause key, the music and
 * the gold offer. The time scale is the shared pause switch: start-up and the shop set it to 0,
 * and IsPaused reads it. The static helpers for geometry, effects and sounds need no controller
 * and work from the main camera where they need a view.
 */
#include "game/core/game_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/l10n/localization.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/ad_services.h"
#include "game/core/campaign_progress.h"
#include "game/core/barricade.h"
#include "game/core/castle_archer_group.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/mine.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/core/level_script.h"

namespace game {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

float XOf(const eng::GameObject* go) { return go ? go->transform()->position().x : 0.f; }

const eng::BoxCollider2D* EdgeCollider(const eng::GameObject* edge) {
  // A missing edge and an edge without a collider both give null, so callers need a single test
  // before falling back to XOf.
  return edge ? edge->GetComponent<eng::BoxCollider2D>() : nullptr;
}

// The n-th offered unit and how many of it the add-unit button gives.
constexpr UnitType kOfferOrder[] = {UnitType::MINER,    UnitType::SWORDSMAN, UnitType::ARCHER,
                                    UnitType::SPEARMAN, UnitType::WIZARD,    UnitType::GIANT};

int OfferCount(UnitType t) {
  switch (t) {
    case UnitType::SWORDSMAN:
      return 4;
    case UnitType::ARCHER:
      return 4;
    case UnitType::SPEARMAN:
      return 2;
    case UnitType::WIZARD:
      return 1;
    case UnitType::GIANT:
      return 1;
    case UnitType::MINER:
      return 4;
    default:
      // Zero means the type is not on offer; InitAddUnitParams hides the button for it.
      return 0;
  }
}

}  // namespace

GameController::GameController() = default;
// A copy owns no teams, mines or barricades and has no winner. Handles are copy-constructed
// so that Instantiate points them at the copied tree.
GameController::GameController(const GameController& other)
    : eng::Component(other),
      playerStar(other.playerStar),
      enemyStar(other.enemyStar),
      backgroundMusic(other.backgroundMusic),
      friendlyStatue(other.friendlyStatue),
      enemyStatue(other.enemyStatue),
      friendlyWall(other.friendlyWall),
      enemyWall(other.enemyWall),
      difficultyModifers(other.difficultyModifers),
      hud(other.hud),
      tutorialMessage(other.tutorialMessage),
      screenEdgeLeft(other.screenEdgeLeft),
      screenEdgeRight(other.screenEdgeRight),
      hudBoundary(other.hudBoundary),
      screenSpaceCanvas(other.screenSpaceCanvas),
      backgroundScrollRect(other.backgroundScrollRect),
      backgroundViewPort(other.backgroundViewPort),
      backgroundContent(other.backgroundContent),
      endlessUndeadCanNotSaveAndQuit(other.endlessUndeadCanNotSaveAndQuit),
      showGetMoreGoldTimes(other.showGetMoreGoldTimes),
      addUnitType(other.addUnitType),
      level(other.level) {}
GameController::~GameController() = default;

// Reads the references set in the scene data. The music source, the stars and the level are not
// among them: Start and LoadLevelScript fill those in.
void GameController::ReadFields(eng::FieldReader& r) {
  r.ReadRef("friendlyStatue", friendlyStatue);
  r.ReadRef("enemyStatue", enemyStatue);
  r.ReadRef("friendlyWall", friendlyWall);
  r.ReadRef("enemyWall", enemyWall);
  r.ReadRef("hud", hud);
  r.ReadRef("tutorialMessage", tutorialMessage);
  r.ReadRef("screenEdgeLeft", screenEdgeLeft);
  r.ReadRef("screenEdgeRight", screenEdgeRight);
  r.ReadRef("hudBoundary", hudBoundary);
  r.ReadRef("screenSpaceCanvas", screenSpaceCanvas);
  r.ReadRef("backgroundScrollRect", backgroundScrollRect);
  r.ReadRef("backgroundViewPort", backgroundViewPort);
  r.ReadRef("backgroundContent", backgroundContent);
  r.ReadRef("endlessUndeadCanNotSaveAndQuit", endlessUndeadCanNotSaveAndQuit);
}

// The script this controller loaded wins over the global instance. The result can still be null,
// so callers test it.
LevelScript* GameController::Level() const { return level ? level.get() : LevelScript::instance; }

// ---- geometry -------------------------------------------------------------------------------

float GameController::BattlefieldScale(float y) {
  // Linear between the two edges: TOP_SCALE at the top, BOTTOM_SCALE at the bottom, and their mean
  // halfway. A y outside the battlefield is not clamped and extrapolates along the same line.
  return TOP_SCALE + (BOTTOM_SCALE - TOP_SCALE) * (BATTLEFIELD_TOP - y) / (BATTLEFIELD_TOP - BATTLEFIELD_BOTTOM);
}

// Negated so that a lower y gives a higher order: y = -1.5 gives 150 and y = 2 gives -200. Heights
// are told apart to about a hundredth of a unit.
int GameController::layerOrder(float y) { return eng::Mathf::RoundToInt(y * -100.f); }

void GameController::SetRenderLayer(eng::GameObject* obj, float z) {
  if (!obj) return;
  eng::Vector3 p = obj->transform()->position();
  // Only z changes, so the object stays where it is on the battlefield.
  obj->transform()->set_position({p.x, p.y, z});
}

void GameController::SetRenderLayer(eng::GameObject* obj, eng::GameObject* reference) {
  if (!obj) return;
  // The reference lends its y as the depth; without one the object uses its own y.
  SetRenderLayer(obj, (reference ? reference : obj)->transform()->position().y);
}

float GameController::ScreenWidth() {
  eng::Camera* cam = eng::Camera::main();
  // The orthographic size is half the view's height, so a size of 5 with an aspect of 1.6 gives a
  // width of 16. Without a camera the width is 0, which InitBackground checks before dividing.
  return cam ? 2 * cam->orthographicSize() * cam->aspect() : 0.f;
}

bool GameController::IsOnScreen(eng::Vector3 position) {
  eng::Camera* cam = eng::Camera::main();
  // Without a camera everything counts as visible, so effects are not suppressed.
  if (!cam) return true;
  const float cx = cam->transform()->position().x;
  const float half = ScreenWidth() / 2;
  // Only x is tested. A camera at x = 3 with a width of 16 sees from -5 to 11, both ends excluded.
  return position.x > cx - half && position.x < cx + half;
}

eng::GameObject* GameController::SpawnEffect(const std::string& name, eng::Vector3 position,
                                             const std::string& sortingLayer) {
  // Tested before the pool is asked, so an effect out of view takes nothing from it. Callers must
  // expect null both here and when the pool has no such effect.
  if (!IsOnScreen(position)) return nullptr;
  eng::GameObject* fx = GamePool::GetEffect(name);
  if (!fx) return nullptr;
  if (auto* r = fx->GetComponentInChildren<eng::Renderer>(true)) r->set_sortingLayerName(sortingLayer);
  SetRenderLayer(fx, fx);
  fx->transform()->set_position(position);
  return fx;
}

std::string GameController::FormatTime(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  // 600 seconds is where minutes reach two digits, so 75 gives 01:15 and 615 gives 10:15.
  return (seconds < 600 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void GameController::PlayRandomSound(const std::vector<SoundEffect>& sounds) {
  if (sounds.empty()) return;
  // The size is passed as the upper bound, so the index relies on Range leaving that bound out.
  // The empty list has already been turned away.
  const SoundEffect& s = sounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sounds.size())))];
  // A drawn entry without a clip plays nothing; there is no second draw.
  if (!s.clip) return;
  eng::Camera* cam = eng::Camera::main();
  eng::AudioSource::PlayClipAtPoint(s.clip, cam ? cam->transform()->position() : eng::Vector3{}, s.volume);
}

float GameController::LeftEdgeInnerX() const {
  // The inner face of the left edge is its collider's right side; RightEdgeInnerX mirrors this
  // with the left side. Without a collider the object's own x serves, or 0 when there is no
  // object.
  if (const eng::BoxCollider2D* c = EdgeCollider(screenEdgeLeft.get())) return c->bounds().max().x;
  return XOf(screenEdgeLeft.get());
}

float GameController::RightEdgeInnerX() const {
  if (const eng::BoxCollider2D* c = EdgeCollider(screenEdgeRight.get())) return c->bounds().min().x;
  return XOf(screenEdgeRight.get());
}

float GameController::StatueMidX() const {
  // Each missing statue is replaced by the inner face of its own screen edge. Statues at -18 and
  // 22 give a middle of 2.
  const float a = friendlyStatue ? friendlyStatue->transform()->position().x : LeftEdgeInnerX();
  const float b = enemyStatue ? enemyStatue->transform()->position().x : RightEdgeInnerX();
  return (a + b) / 2;
}

// ---- start-up -------------------------------------------------------------------------------

void GameController::Start() {
  backgroundMusic = GetComponent<eng::AudioSource>();
  GamePool::Init(false);
  eng::Application::SetRunInBackground(true);
  // Set before the level loads, so code reached from there on can find the controller through the
  // static pointer.
  instance = this;

  LoadLevelScript();
  LevelScript* lvl = Level();
  // The battle stands still during set-up; ShowStartOfGame lets time run again, except when it
  // opens the scroll.
  eng::Time::set_timeScale(0);

  auto star = [](const char* path) -> eng::GameObject* {
    eng::GameObject* templ = eng::Resources::Load(path);
    return templ ? eng::Instantiate(templ) : nullptr;
  };
  playerStar = star("Prefab/FriendStar");
  enemyStar = star("Prefab/EnemyStar");

  // The variables are copied out of the level script and only the copies are moved into the teams,
  // because StartGame still reads startingUnits from the script. Without a level both sides get
  // default values.
  TeamVariables friendlyVars = lvl ? lvl->friendlyTeam : TeamVariables{};
  TeamVariables enemyVars = lvl ? lvl->enemyTeam : TeamVariables{};
  friendlyTeam.reset(
      new Team(screenEdgeLeft.get(), friendlyWall.get(), 1, friendlyStatue.get(), std::move(friendlyVars)));
  enemyTeam.reset(new Team(screenEdgeRight.get(), enemyWall.get(), -1, enemyStatue.get(), std::move(enemyVars)));
  if (lvl && lvl->levelType == LevelType::LAST_MAN_STANDING) {
    // The statues are hidden rather than dropped, so their positions still count in StatueMidX.
    if (friendlyStatue) friendlyStatue->gameObject()->SetActive(false);
    if (enemyStatue) enemyStatue->gameObject()->SetActive(false);
  }
  // Neither constructor can be given the other side, so the link is made once both teams exist.
  friendlyTeam->opposingTeam = enemyTeam.get();
  enemyTeam->opposingTeam = friendlyTeam.get();
  // The wall archers join once both sides exist: their set-up asks which side is the player's.
  for (Team* t : {friendlyTeam.get(), enemyTeam.get()})
    if (t->archerGroup) t->archerGroup->Raise();

  // Mines need both teams, since their places are measured from each side's home and shifted by
  // its depth offset.
  InitMines();
  InitBarricades();
  if (lvl) lvl->LoadAi();
  if (tutorialMessage) tutorialMessage->SetActive(false);
  if (hud) hud->UpdateHud();
  InitAddUnitParams();

  ShowStartOfGame();

  // A negative handle means no listener is registered. The lambda captures this, so OnDestroy has
  // to remove it before the controller goes away.
  if (backgroundScrollRect && scrollListener_ < 0)
    scrollListener_ = backgroundScrollRect->onValueChanged.AddListener([this](eng::Vector2 v) { ScrollRectMove(v); });
  // Sets cameraBounds, which SetCameraPosition clamps against, so it has to come first. The camera
  // then starts as far toward the left edge as the bounds allow.
  InitBackground();
  SetCameraPosition(XOf(screenEdgeLeft.get()), 1);
  ReportStart();
  // Banner and interstitial requests at the start of a battle come with the ad providers.
}

void GameController::LoadLevelScript() {
  // A level object already in the scene takes precedence; otherwise one is created by the name in
  // GameLevel through the addDefault hook, which may be unset.
  eng::GameObject* tagged = eng::GameObject::FindWithTag("Level");
  LevelScript* lvl = tagged ? tagged->GetComponent<LevelScript>() : nullptr;
  if (!lvl) {
    eng::Log("load Level {}", GameLevel);
    eng::GameObject* go = eng::GameObject::Create(GameLevel);
    lvl = LevelScript::addDefault ? LevelScript::addDefault(go, GameLevel) : nullptr;
    if (!lvl) {
      eng::LogError("no level script can be made for '{}': the battle has no level", GameLevel);
      // Start carries on after this with default teams, which is why the other methods test for a
      // missing level.
      return;
    }
  }
  // Stored before LoadLevel runs, so Level() already returns this script during the load.
  level = lvl;
  lvl->LoadLevel();
}

void GameController::ShowStartOfGame() {
  // Tournament and saga battles begin at once, the saga with its objective shown. Other modes wait
  // on the scroll with time still at 0.
  LevelScript* lvl = Level();
  eng::GameObject* scroll = hud ? hud->startOfGameScroll.get() : nullptr;
  if (CampaignProgress::Current().GetGameType() == GameType::TOURNAMENT) {
    if (scroll) scroll->SetActive(false);
    // StartGame does not touch the time scale, so it is restored here first.
    eng::Time::set_timeScale(1);
    StartGame();
  } else if (CampaignProgress::Current().GetGameType() == GameType::SAGA) {
    if (scroll) scroll->SetActive(false);
    if (hud && hud->levelObjectiveText && lvl) {
      const std::string term = lvl->Objective();
      const std::string text = eng::Localization::Localize(term);
      hud->levelObjectiveText->set_text(text);
    }
    if (hud && hud->levelObjectivePanel) {
      hud->levelObjectivePanel->SetActive(true);
      if (auto* anim = hud->levelObjectivePanel->GetComponent<eng::Animator>()) anim->Play("LevelObjective");
    }
    eng::Time::set_timeScale(1);
    StartGame();
  } else if (scroll) {
    scroll->SetActive(true);
    // The scroll fills itself in on "Load" and calls StartGame when the player closes it.
    for (const auto& c : scroll->components()) c->HandleMessage("Load", "");
  } else {
    // Without this branch a missing scroll would leave the battle at time scale 0 with nothing to
    // start it.
    eng::LogWarning("battle scene without a start-of-game scroll: the match starts at once");
    eng::Time::set_timeScale(1);
    StartGame();
  }
}

void GameController::ReportStart() {
  // Tournament rounds and endless days are reported with their modes' records.
  if (CampaignProgress::Current().GetGameType() != GameType::CAMPAIGN) return;
  // The same level number as the win and loss reports name.
  AdServices::EventReport(AdEvent::PLAY_CLASSIC, "Level", DifficultyKey(CampaignProgress::Current().level()));
}

void GameController::OnDestroy() {
  // The scroll rect may already be gone, so it is tested along with the handle.
  if (backgroundScrollRect && scrollListener_ >= 0)
    backgroundScrollRect->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = -1;
  // The pointer is cleared only if it still names this controller, so a newer one that has
  // registered itself stays reachable.
  if (instance == this) instance = nullptr;
}

bool GameController::HandleMessage(std::string_view method, const std::string&) {
  if (method == "StartGame")
    StartGame();
  else if (method == "DelayedStartGame")
    DelayedStartGame();
  else if (method == "OpenShop")
    OpenShop();
  else if (method == "CloseShop")
    CloseShop();
  else if (method == "InitAddUnitParams")
    InitAddUnitParams();
  else if (method == "Quit")
    Quit();
  else if (method == "Restart")
    Restart();
  else if (method == "ShowUnlockOrQuit")
    ShowUnlockOrQuit();
  else if (method == "SaveAndQuitForEndlessUndead")
    SaveAndQuitForEndlessUndead();
  else
    return false;
  // True tells the sender that the name matched a method here; the final branch returns false for
  // unknown names.
  return true;
}

// ---- the match ------------------------------------------------------------------------------

bool GameController::IsPaused() const { return eng::Time::timeScale() == 0; }

void GameController::StartGame() {
  // Set before the checks, so the match counts as started even when there is no level or team to
  // spawn for.
  hasStarted = true;
  LevelScript* lvl = Level();
  if (!lvl || !friendlyTeam || !enemyTeam) return;
  for (UnitType t : lvl->friendlyTeam.startingUnits) friendlyTeam->Spawn(t, true);
  for (UnitType t : lvl->enemyTeam.startingUnits) enemyTeam->Spawn(t, true);
  // The extra miners come on top of the enemy's own starting units: two listed units and
  // extraMiners = 1 make three spawns.
  if (lvl->levelType == LevelType::STANDARD)
    for (int i = 0; i < difficultyModifers.extraMiners; ++i) enemyTeam->Spawn(UnitType::MINER, true);
}

void GameController::DelayedStartGame() {
  // Does what StartGame leaves to its caller: it sets time running before the units spawn.
  eng::Time::set_timeScale(1);
  StartGame();
}

void GameController::FixedUpdate() {
  // Both teams take stock before either one ticks, so the first team's tick cannot change what the
  // second has yet to count. The HUD comes last and shows the result of the step.
  if (friendlyTeam) friendlyTeam->TakeStock();
  if (enemyTeam) enemyTeam->TakeStock();
  if (friendlyTeam) friendlyTeam->Tick();
  if (enemyTeam) enemyTeam->Tick();
  if (hud) hud->UpdateHud();
}

void GameController::Update() {
  // Escape does nothing once a winner is set or while the shop is open, where toggling the pause
  // menu would interfere with the shop's own pause.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !winningTeam && !shopOpen_ && hud) hud->TogglePauseMenu();
  if (backgroundMusic && backgroundMusic->isActiveAndEnabled()) {
    // The music follows the time scale, so whatever stops time also pauses it. The isPlaying tests
    // keep Pause and Play from being repeated every frame.
    if (eng::Time::timeScale() == 0 && backgroundMusic->isPlaying())
      backgroundMusic->Pause();
    else if (eng::Time::timeScale() != 0 && !backgroundMusic->isPlaying())
      backgroundMusic->Play();
  }
  UpdateGetMoreGoldOffer();
}

void GameController::UpdateGetMoreGoldOffer() {
  LevelScript* lvl = Level();
  if (!lvl || lvl->GetGameType() != GameType::CAMPAIGN || !friendlyTeam) return;
  // Whole seconds are compared, so the equality can hold through all frames of one second: with a
  // pop time of 60 and a counter of 2, the offer opens at second 120. The flag and the raised
  // counter keep the next frames from opening it again.
  const int s = static_cast<int>(eng::Time::timeSinceLevelLoad());
  const float p = AdServices::DialogPopTime();
  if (!(static_cast<float>(s) / p == static_cast<float>(showGetMoreGoldTimes)) || showGetMoreGold) return;
  showGetMoreGold = true;
  ++showGetMoreGoldTimes;
  // The offer matches the gold in hand but is never below 500: 320 gold gives 500 and 800 gives
  // 800.
  getMoreGoldAmount = friendlyTeam->gold <= 500 ? 500 : friendlyTeam->gold;
  if (hud && hud->getMoreGoldScreen) {
    eng::GameObject* screen = hud->getMoreGoldScreen.get();
    screen->SetActive(true);
    // The screen's own component takes the amount; its first text shows it.
    for (const auto& c : screen->components()) c->HandleMessage("SetGold", std::to_string(getMoreGoldAmount));
    if (eng::Text* text = screen->GetComponentInChildren<eng::Text>(true))
      text->set_text(std::to_string(getMoreGoldAmount));
  }
  AdServices::EventReport(AdEvent::TIME_POP_OPEN);
}

// ---- camera and background ------------------------------------------------------------------

void GameController::InitBackground() {
  const float R = RightEdgeInnerX();
  const float L = LeftEdgeInnerX();
  const float w = ScreenWidth();
  const float pw = static_cast<float>(eng::Screen::width());
  const float ph = static_cast<float>(eng::Screen::height());
  if (backgroundViewPort) backgroundViewPort->set_sizeDelta({pw, ph});
  // The bounds limit the camera's centre, so the view's width is taken off the field's. Edges at
  // -20 and 20 with a width of 12 leave a range of 28, from -14 to 14.
  cameraBounds = eng::Bounds({(R + L) / 2, 0, 0}, {R - L - w, 0, 0});
  if (backgroundContent && w > 0) {
    // Scales the field's width from world units to pixels: a field of 40 seen through a view of 12
    // makes the content 40 / 12 screens wide.
    backgroundContent->set_sizeDelta({(R - L) * pw / w, ph});
    eng::Vector3 p = backgroundContent->transform()->localPosition();
    backgroundContent->transform()->set_localPosition({0, 0, p.z});
  }
}

void GameController::SetCameraPosition(float x, float t) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  eng::Vector3 p = cam->transform()->position();
  const float lo = cameraBounds.min().x;
  const float hi = cameraBounds.max().x;
  // t is the share of the way to x: 0 stays put and 1 jumps there. The limits are put in order
  // first because the range turns negative when the view is wider than the field, and std::clamp
  // is undefined with its low bound above the high one.
  const float a = std::clamp(eng::Mathf::Lerp(p.x, x, t), std::min(lo, hi), std::max(lo, hi));
  const float size = cameraBounds.size().x;
  // The scroll position is the camera's share of the range, and 0 when there is no range to divide
  // by.
  if (backgroundScrollRect) backgroundScrollRect->set_horizontalNormalizedPosition(size != 0 ? (a - lo) / size : 0);
  cam->transform()->set_position({a, p.y, p.z});
}

void GameController::ScrollRectMove(eng::Vector2 normalized) {
  // The camera follows the controlled unit instead, and stays put while a level script holds it.
  if (UserInterface::Selected()) return;
  if (UserInterface::instance && !UserInterface::instance->isCameraMovementEnabled) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  eng::Vector3 p = cam->transform()->position();
  // The reverse of the mapping in SetCameraPosition: with bounds from -14 to 14, a position of
  // 0.25 puts the camera at -7.
  cam->transform()->set_position({cameraBounds.min().x + normalized.x * cameraBounds.size().x, p.y, p.z});
  // The level's parallax layers follow with the scenery.
}

// ---- mines and barricades -------------------------------------------------------------------

eng::GameObject* GameController::InitMine(eng::Vector3 position, Team* team) {
  eng::GameObject* templ = eng::Resources::Load("Prefab/Mine");
  if (!templ) {
    eng::LogError("no mine template at Prefab/Mine");
    return nullptr;
  }
  // The offset is worked out from the unshifted x; position is a by-value copy, so the caller's
  // vector does not change.
  if (team) position.x += team->DepthOffsetX(position.x, position.y);
  eng::GameObject* go = eng::Instantiate(templ, position);
  if (Mine* m = go->GetComponent<Mine>())
    mines.emplace_back(m);
  else
    eng::LogError("the mine template at Prefab/Mine carries no Mine");
  // The object is returned even when it carries no Mine, but then it is not listed in mines.
  return go;
}

void GameController::InitMines() {
  LevelScript* lvl = Level();
  if (!lvl || lvl->goldDistrubtionType == GoldDistributionType::NONE) return;
  // Each helper checks the distribution itself. In a gold rush the per-team calls place nothing,
  // and for other kinds the last call returns at once.
  InitMinesForATeam(friendlyTeam.get());
  if (lvl->levelType == LevelType::STANDARD || lvl->levelType == LevelType::ATTACK) InitMinesForATeam(enemyTeam.get());
  InitMinesForGoldRush();
}

void GameController::InitMinesForATeam(Team* team) {
  LevelScript* lvl = Level();
  if (!team || !lvl) return;
  const float e = team->HomeX();
  // Direction turns a distance into an offset toward the opponent: a home at -20 with direction 1
  // puts the first mine at -9.5, and a home at 20 with direction -1 puts it at 9.5, before the
  // depth offset.
  const float d = static_cast<float>(team->direction);
  switch (lvl->goldDistrubtionType) {
    case GoldDistributionType::STANDARD:
      InitMine({e + 10.5f * d, DepthY(0.8f), 0}, team);
      InitMine({e + 10.5f * d + 0.25f, DepthY(0.2f), 0}, team);
      InitMine({e + 14 * d, DepthY(0.5f), 0}, team);
      InitMine({e + 17.5f * d, DepthY(0.8f), 0}, team);
      break;
    case GoldDistributionType::LIMITED:
      InitMine({e + 12 * d, DepthY(0.6f), 0}, team);
      InitMine({e + 10.5f * d + 12, DepthY(0.4f), 0}, team);
      break;
    default:
      break;
  }
}

void GameController::InitMinesForGoldRush() {
  LevelScript* lvl = Level();
  if (!lvl || lvl->goldDistrubtionType != GoldDistributionType::GOLD_RUSH) return;
  const float m = StatueMidX();
  struct Spot {
    float dx, friendlyDepth, enemyDepth;
  };
  static constexpr Spot kSpots[] = {{10.5f, 0.2f, 0.2f}, {10.5f, 0.8f, 0.8f}, {1.5f, 0.5f, 0.5f}, {1.5f, 0.2f, 0.8f},
                                    {3.5f, 0.8f, 0.2f},  {3.5f, 0.2f, 0.8f},  {5.5f, 0.4f, 0.7f}, {4.8f, 0.7f, 0.4f}};
  // Each entry places one mine per side at equal distances from the middle, eight a side. The two
  // depths may differ: the fourth entry puts the friendly mine at 0.2 and the enemy one at 0.8.
  for (const Spot& s : kSpots) {
    InitMine({m - s.dx, DepthY(s.friendlyDepth), 0}, friendlyTeam.get());
    InitMine({m + s.dx, DepthY(s.enemyDepth), 0}, enemyTeam.get());
  }
}

void GameController::InitBarricades() {
  // A barricade bought for the endless mode comes with its saved record.
  LevelScript* lvl = Level();
  if (lvl && lvl->hasBarricades) CreateBarricade(enemyTeam.get());
}

void GameController::CreateBarricade(Team* team) {
  Unit* u = Unit::CreateUnit(UnitType::BARRICADE);
  // The cast yields null both for a missing unit and for one of another class, so one check covers
  // both.
  Barricade* b = dynamic_cast<Barricade*>(u);
  if (!b) {
    eng::LogError("no barricade in the unit pool");
    return;
  }
  b->transform()->set_position({StatueMidX(), DepthY(0.5f), 0});
  // A direction of -1 mirrors the barricade. The team is used only for this facing; Init is given
  // none.
  b->transform()->set_localScale({team ? static_cast<float>(team->direction) : 1.f, 1, 1});
  b->Init(nullptr);
  barricades.emplace_back(b);
}

// ---- reinforcement offer --------------------------------------------------------------------

void GameController::InitAddUnitParams() {
  LevelScript* lvl = Level();
  HudAddUnit* button = hud ? hud->hudAddUnit.get() : nullptr;
  auto hideButton = [button] {
    if (button) button->gameObject()->SetActive(false);
  };
  std::vector<UnitType> candidates;
  const std::vector<UnitType> owned = lvl ? lvl->friendlyTeam.unitTypes : std::vector<UnitType>{};
  // With one unit type or none there is no offer. Otherwise the next type in kOfferOrder joins the
  // draw: two owned types add index 2, ARCHER. The size check keeps the index within the six
  // entries.
  if (owned.size() > 1) {
    candidates = owned;
    if (owned.size() < 6) candidates.push_back(kOfferOrder[owned.size()]);
  }
  if (candidates.empty()) {
    hideButton();
    return;
  }
  addUnitType = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  addUnitCount = OfferCount(addUnitType);
  if (addUnitCount == 0) {
    hideButton();
    return;
  }
  // Type and count are already stored by now, so the offer is set even without a button to show
  // it.
  if (!button) return;
  if (button->countText) button->countText->set_text("X" + std::to_string(addUnitCount));
  if (button->unitIcon) {
    const std::string wanted = Lower(UnitTypeName(addUnitType));
    for (eng::Transform* child : button->unitIcon->children())
      child->gameObject()->SetActive(Lower(child->gameObject()->name()) == wanted);
  }
}

// ---- shop -----------------------------------------------------------------------------------

void GameController::OpenShop() {
  eng::Time::set_timeScale(0);
  // Blocks the Escape key in Update until CloseShop clears it.
  shopOpen_ = true;
  StartCoroutine(LoadShopSequence());
}

eng::Coroutine GameController::LoadShopSequence() {
  std::shared_ptr<eng::ResourceRequest> req = eng::Resources::LoadAsync("ShopScene");
  while (!req->isDone) co_await eng::NextFrame{};
  if (!req->asset) {
    // Without a shop the battle goes on: time runs again and the HUD takes input.
    eng::LogError("the shop could not be loaded from the resource \"ShopScene\"; the battle goes on");
    // Undoes what OpenShop did, as if the player had closed the shop.
    CloseShop();
    co_return;
  }
  eng::Instantiate(req->asset.get());
  if (hud)
    if (auto* raycaster = hud->GetComponentInChildren<eng::GraphicRaycaster>(true)) raycaster->set_enabled(false);
}

void GameController::CloseShop() {
  eng::Time::set_timeScale(1);
  shopOpen_ = false;
  if (hud)
    if (auto* raycaster = hud->GetComponentInChildren<eng::GraphicRaycaster>(true)) raycaster->set_enabled(true);
}

}  // namespace game
