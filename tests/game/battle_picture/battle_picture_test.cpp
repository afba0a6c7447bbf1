// The battle as the player sees it, drawn offscreen: the two sides' units are told apart by
// their colours, and the HUD's numbers and labels are not hidden under their icons.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/screen.h"
#include "engine/l10n/localization.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/shell/loading_screen.h"
#include "game/shell/main_menu.h"
#include "game/shell/start_of_game_scroll.h"
#include "tests/engine/desktop/desktop_fixture.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Pixels that differ between two pictures of the same size, as a mask.
std::vector<bool> Changed(const SDL_Surface& a, const SDL_Surface& b) {
  // The mask is row by row: pixel (x, y) sits at y * width + x, so in a picture 1280 wide pixel
  // (3, 2) is entry 2563. The loops below that test a mask by x and y rely on this layout. The
  // size comes from the first picture alone, so the second must be at least as large.
  std::vector<bool> mask(static_cast<size_t>(a.w) * static_cast<size_t>(a.h));
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      mask[static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x)] =
          eng::PixelAt(a, x, y) != eng::PixelAt(b, x, y);
  return mask;
}

int CountSet(const std::vector<bool>& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), true)); }

// Counts the pixels set in both masks, which is how an overlap of two drawn things is measured.
// The length is taken from the first mask, so both must come from pictures of one size.
int CountBoth(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] && b[i] ? 1 : 0;
  return n;
}

// The offscreen window is opened once for the suite, while SetUp prepares the battle again for
// each test. The tests share one method: draw the scene twice with a single thing changed, then
// judge the pixels that differ.
class BattlePictureTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "Level1"; }

  static void SetUpTestSuite() { desktoptest::OffscreenDisplay::Open(); }
  static void TearDownTestSuite() { desktoptest::OffscreenDisplay::Close(); }

  void SetUp() override {
    // A fatal failure here leaves SetUp at once, and gtest then skips the test body, so nothing
    // tries to draw without a window.
    ASSERT_TRUE(desktoptest::OffscreenDisplay::ok()) << "the offscreen window could not be made";
    // The screen state and the viewport are set before the base fixture's SetUp, so what that sets
    // up already meets the offscreen window's size.
    eng::Screen::Reset();
    desktoptest::OffscreenDisplay::window()->UpdateViewport();
    BattleFixture::SetUp();
  }

  static eng::SurfacePtr Draw(const std::string& label) { return desktoptest::OffscreenDisplay::Draw(label); }

  // The match running with its starting units, then held still (time scale 0) for drawing.
  void StartAndFreeze() {
    StartGame();
    Step(3);
    // Two pictures are compared pixel by pixel, so anything still moving between them would count
    // as a difference. The steps come before the freeze so that the match has begun by then.
    eng::Time::set_timeScale(0);
  }

  // Viewport pixels (inclusive, y down) around a unit standing at its position.
  struct Box {
    int x0, y0, x1, y1;
  };
  // The box reaches 0.8 to either side of the unit's position, 0.1 below it and 1.35 above it, in
  // world units. It follows the position at the time of the call, so the unit must still stand
  // where it was drawn.
  static Box BoxAround(const Unit* u) {
    const eng::Vector3 feet = u->transform()->position();
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vector3 a = cam->WorldToScreenPoint({feet.x - 0.8f, feet.y - 0.1f, 0});
    const eng::Vector3 b = cam->WorldToScreenPoint({feet.x + 0.8f, feet.y + 1.35f, 0});
    const int h = eng::Screen::height();
    // Screen points have y up while picture rows run down, so the upper point gives y0 and the
    // lower one y1. In a view 720 high, points at y 400 and 500 become the rows 220 to 320.
    return {static_cast<int>(a.x), h - static_cast<int>(b.y), static_cast<int>(b.x), h - static_cast<int>(a.y)};
  }

  // The colours a unit shows, by pixel count, within its box where the two pictures differ.
  static std::map<uint32_t, int> ColoursOf(const Unit* u, const SDL_Surface& with, const SDL_Surface& without) {
    std::map<uint32_t, int> counts;
    const Box box = BoxAround(u);
    // The box is cut to the picture's edges, so PixelAt is not asked for a pixel outside it. A
    // unit wholly off the picture gives an empty map.
    for (int y = std::max(0, box.y0); y <= std::min(with.h - 1, box.y1); ++y)
      for (int x = std::max(0, box.x0); x <= std::min(with.w - 1, box.x1); ++x)
        if (const uint32_t c = eng::PixelAt(with, x, y); c != eng::PixelAt(without, x, y)) ++counts[c];
    return counts;
  }

  // The map is walked from the lowest colour value up and a later one must have strictly more
  // pixels, so on a tie the lower value wins. An empty map gives {0, 0}.
  static std::pair<uint32_t, int> Dominant(const std::map<uint32_t, int>& counts) {
    std::pair<uint32_t, int> best{0, 0};
    for (const auto& [c, n] : counts)
      if (n > best.second) best = {c, n};
    return best;
  }

  static int Total(const std::map<uint32_t, int>& counts) {
    int n = 0;
    for (const auto& [c, k] : counts) n += k;
    return n;
  }

  // The path is relative to the HUD's own transform. The ASSERT leaves just this helper: a wrong
  // path marks the test as failed, but the caller carries on with its next line.
  static void SetActive(const std::string& path, bool on) {
    eng::Transform* t = Hud()->transform()->Find(path);
    ASSERT_NE(t, nullptr) << "no HUD object " << path;
    t->gameObject()->SetActive(on);
  }
};

TEST_F(BattlePictureTest, TheTwoSidesWearDifferentColours) {
  StartAndFreeze();
  // Side by side in the empty middle of the field, the friendly pair on the left.
  Controller()->SetCameraPosition(0, 1);
  const float y = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;
  struct Placed {
    Unit* unit;
    float x;
  };
  // Filled in pairs, the friendly unit and then the enemy of the same type. The comparison loop
  // below steps by two and depends on this order.
  std::vector<Placed> placed;
  for (UnitType type : {UnitType::MINER, UnitType::SWORDSMAN}) {
    Unit* mine = FirstOf(Friendly(), type);
    Unit* theirs = FirstOf(Enemy(), type);
    ASSERT_NE(mine, nullptr) << UnitTypeName(type);
    ASSERT_NE(theirs, nullptr) << UnitTypeName(type);
    // Miners stand at -4.5 and 4.5, swordsmen at -1.5 and 1.5. Neighbours are 3 apart and a unit's
    // box is 1.6 wide, so no box reaches into the next and no unit's pixels are counted for
    // another.
    const float x = type == UnitType::MINER ? 4.5f : 1.5f;
    placed.push_back({mine, -x});
    placed.push_back({theirs, x});
  }
  // The units are moved 50 down rather than switched off for the background picture. They are put
  // back before the second one, and must stay there because ColoursOf looks for them at their
  // current position.
  for (const Placed& p : placed) p.unit->transform()->set_position({p.x, y - 50, 0});
  eng::SurfacePtr empty = Draw("empty");
  for (const Placed& p : placed) p.unit->transform()->set_position({p.x, y, 0});
  eng::SurfacePtr full = Draw("units");
  ASSERT_TRUE(empty && full);

  for (size_t i = 0; i < placed.size(); i += 2) {
    const Unit* mine = placed[i].unit;
    const Unit* theirs = placed[i + 1].unit;
    SCOPED_TRACE(UnitTypeName(mine->type));
    const auto ours = ColoursOf(mine, *full, *empty);
    const auto enemy = ColoursOf(theirs, *full, *empty);
    // A floor on the pixel count gives the colour shares below a real basis. With a handful of
    // pixels, or none, the main colour would mean little.
    ASSERT_GT(Total(ours), 300) << "the friendly unit is hardly drawn";
    ASSERT_GT(Total(enemy), 300) << "the enemy unit is hardly drawn";
    const auto [ourColour, ourCount] = Dominant(ours);
    const auto [theirColour, theirCount] = Dominant(enemy);
    EXPECT_NE(ourColour, theirColour) << "both sides are mostly the same colour";
    // The main colour of one side is hardly seen on the other.
    const auto share = [](const std::map<uint32_t, int>& counts, uint32_t c) {
      // A colour that is missing has share 0. One that is found has at least one pixel, so the
      // total it is divided by cannot be zero.
      const auto it = counts.find(c);
      return it == counts.end() ? 0.f : static_cast<float>(it->second) / static_cast<float>(Total(counts));
    };
    // The limit is strict: of 400 pixels on the enemy, 19 in the friendly main colour (0.0475)
    // pass and 20 (0.05) fail.
    EXPECT_LT(share(enemy, ourColour), 0.05f) << std::hex << "friendly colour " << ourColour << " on the enemy";
    EXPECT_LT(share(ours, theirColour), 0.05f) << std::hex << "enemy colour " << theirColour << " on the friendly";
  }
}

TEST_F(BattlePictureTest, HudTextsAreNotCoveredByTheirIcons) {
  // Something in the training queue, so that its count and cancel cross show.
  Friendly()->gold = 1000;
  StartGame();
  Step(2);
  Friendly()->TrainUnit(UnitType::MINER);
  Friendly()->TrainUnit(UnitType::MINER);
  Friendly()->TrainUnit(UnitType::SWORDSMAN);
  Step(2);
  eng::Time::set_timeScale(0);

  struct Case {
    std::string text;
    std::vector<std::string> covers;
  };
  // Nine pairs of a text and one cover, since the two queue counts are checked against both their
  // icon and their cancel cross. Three pictures are drawn for each pair.
  const std::vector<Case> cases = {
      {"Gold/Text", {"Gold/Icon"}},
      {"Population/Text", {"Population/Icon"}},
      {"BuildButtons/MinerButton/Cost", {"BuildButtons/MinerButton/Icon"}},
      {"BuildButtons/MinerButton/QueueCount",
       {"BuildButtons/MinerButton/Icon", "BuildButtons/MinerButton/CancelButton"}},
      {"BuildButtons/SwordsmanButton/Cost", {"BuildButtons/SwordsmanButton/Icon"}},
      {"BuildButtons/SwordsmanButton/QueueCount",
       {"BuildButtons/SwordsmanButton/Icon", "BuildButtons/SwordsmanButton/CancelButton"}},
      {"AddUnitButton/Count", {"AddUnitButton/UnitIcon"}},
  };
  for (const Case& c : cases) {
    for (const std::string& cover : c.covers) {
      SCOPED_TRACE(c.text + " under " + cover);
      const eng::Transform* textObject = Hud()->transform()->Find(c.text);
      ASSERT_NE(textObject, nullptr);
      // This has to be asked before the switching below, which turns the text on itself and would
      // hide that the HUD was not showing it.
      ASSERT_TRUE(textObject->gameObject()->activeInHierarchy()) << "the text is not shown";
      const auto* text = textObject->gameObject()->GetComponent<eng::Text>();
      ASSERT_NE(text, nullptr);
      ASSERT_FALSE(text->text().empty());

      // Each drawn on its own over what lies beneath both; their pixels must not meet.
      SetActive(c.text, false);
      SetActive(cover, false);
      eng::SurfacePtr neither = Draw("neither");
      SetActive(c.text, true);
      eng::SurfacePtr textOnly = Draw("text");
      SetActive(c.text, false);
      SetActive(cover, true);
      eng::SurfacePtr coverOnly = Draw("cover");
      // The cover is already on, so this leaves both on for the next pair, which may use the same
      // text or icon again.
      SetActive(c.text, true);
      ASSERT_TRUE(neither && textOnly && coverOnly);

      const std::vector<bool> textPixels = Changed(*textOnly, *neither);
      const std::vector<bool> coverPixels = Changed(*coverOnly, *neither);
      // Two empty masks have no pixel in common, so the overlap check would pass without showing
      // anything. Both the text and the cover must therefore be seen to draw first.
      ASSERT_GT(CountSet(textPixels), 20) << "the text draws nothing";
      ASSERT_GT(CountSet(coverPixels), 20) << "the icon draws nothing";
      EXPECT_EQ(CountBoth(textPixels, coverPixels), 0) << "the icon lies over the text";
    }
  }
}

TEST_F(BattlePictureTest, ThePartsOfAButtonAreDrawnOnIt) {
  Friendly()->gold = 1000;
  StartGame();
  Step(2);
  // One miner in training gives the button's timer, queue count and cancel cross something to
  // show.
  Friendly()->TrainUnit(UnitType::MINER);
  Step(2);
  eng::Time::set_timeScale(0);

  struct Case {
    std::string button, part;
  };
  const std::vector<Case> cases = {
      {"Commands/DefendToggle", "Checkmark"},      {"Commands/DefendToggle", "Icon"},
      {"BuildButtons/MinerButton", "BuildTimer"},  {"BuildButtons/MinerButton", "QueueCount"},
      {"BuildButtons/MinerButton", "CancelButton"}, {"BuildButtons/MinerButton", "Icon"},
      {"BuildButtons/MinerButton", "Cost"},        {"PauseButton", "BarLeft"},
      {"PauseButton", "BarRight"},                 {"Inventory/InventoryToggle", "Icon"},
      {"Inventory/Content/ShopButton", "Icon"},    {"AddUnitButton", "UnitIcon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + "/" + c.part);
    const eng::Transform* button = Hud()->transform()->Find(c.button);
    ASSERT_NE(button, nullptr);
    const auto* rect = button->gameObject()->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    eng::Vector3 corners[4];
    rect->GetWorldCorners(corners);  // screen pixels, y up

    const std::string path = c.button + "/" + c.part;
    // Just the part is switched, its button stays, so the difference is the part's own pixels. It
    // ends switched on whatever its state was before.
    SetActive(path, false);
    eng::SurfacePtr without = Draw("without");
    SetActive(path, true);
    eng::SurfacePtr with = Draw("with");
    ASSERT_TRUE(without && with);
    const std::vector<bool> part = Changed(*with, *without);
    ASSERT_GT(CountSet(part), 20) << "the part draws nothing";
    int outside = 0;
    for (int y = 0; y < with->h; ++y)
      for (int x = 0; x < with->w; ++x) {
        if (!part[static_cast<size_t>(y) * static_cast<size_t>(with->w) + static_cast<size_t>(x)]) continue;
        // Turns a picture row into the corners' y-up measure: with a height of 720, row 0 becomes
        // 719 and row 719 becomes 0.
        const float sy = static_cast<float>(with->h - 1 - y);
        // Corner 0 is the lower left and corner 2 the upper right. One pixel of slack allows for
        // edges that fall between pixels: a button from x 100 to 180 accepts 99 to 181.
        const bool inside = x >= corners[0].x - 1 && x <= corners[2].x + 1 && sy >= corners[0].y - 1 &&
                            sy <= corners[2].y + 1;
        outside += inside ? 0 : 1;
      }
    EXPECT_EQ(outside, 0) << "pixels of the part lie off its button";
  }
}

TEST_F(BattlePictureTest, TheStartScrollHasTheLevelsTextsInEveryLanguage) {
  const std::filesystem::path folder = eng::DataRoot() / "i18n";
  int languages = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    // languages.json is the list of languages, not a language of its own.
    if (file.path().extension() != ".json" || file.path().filename() == "languages.json") continue;
    const std::string language = file.path().stem().string();
    SCOPED_TRACE(language);
    ++languages;
    // A false result is accepted if the language is already the current one, so the test does not
    // depend on which language was set before.
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language) || eng::Localization::CurrentLanguage() == language);
    auto* scroll = Hud()->startOfGameScroll->GetComponent<StartOfGameScroll>();
    ASSERT_NE(scroll, nullptr);
    // Loaded again for each language, so that the texts read below are filled in after the switch.
    scroll->Load();
    for (const char* part : {"Title", "Description", "ToWin"}) {
      const eng::Transform* t = Hud()->startOfGameScroll->transform()->Find(part);
      ASSERT_NE(t, nullptr) << part;
      EXPECT_FALSE(t->gameObject()->GetComponent<eng::Text>()->text().empty()) << "the scroll's " << part << " is blank";
    }
    // The English fallback would hide a missing translation: read the language's own file.
    const nlohmann::json texts = nlohmann::json::parse(std::ifstream(file.path()));
    for (const std::string& term : {Level()->title, Level()->description, Level()->toWin, Level()->tip,
                                    Level()->winMessage}) {
      // The level's fields hold keys that are looked up in the language file. The order of the
      // checks matters: indexing a const json object needs an existing key, and get throws if the
      // value is not a string.
      EXPECT_TRUE(texts.contains(term) && texts[term].is_string() && !texts[term].get<std::string>().empty())
          << term << " is not translated";
    }
  }
  // With no language files the loop would check nothing and the test would pass, so the count is
  // tested too.
  EXPECT_GE(languages, 3) << "English, French and German at least";
  eng::Localization::SetCurrentLanguage(eng::Localization::kDefaultLanguage);
}

TEST_F(BattlePictureTest, AnEarnedAchievementIsABannerAtTheTopOverTheBattle) {
  StartAndFreeze();
  const eng::SurfacePtr without = Draw("without");
  AchievementStore::Unlock(AchievementKind::THROW_SPEAR);
  Step();  // the popup starts; the battle stays still
  ASSERT_NE(AchievementPopup::instance, nullptr);
  ASSERT_TRUE(AchievementPopup::instance->gameObject()->activeInHierarchy());
  const eng::SurfacePtr with = Draw("with");
  ASSERT_TRUE(without && with);
  const std::vector<bool> changed = Changed(*with, *without);
  // The banner: 520 x 110 reference pixels, 20 below the top edge, centred between the HUD's
  // buttons.
  const float scale = static_cast<float>(with->h) / 720.f;
  // In a 1280 x 720 picture the scale is 1 and the banner spans x 380 to 900, down to row 131. At
  // 1920 x 1080 it is 1.5, giving 570 to 1350 and row 196.
  const int x0 = with->w / 2 - static_cast<int>(260 * scale), x1 = with->w / 2 + static_cast<int>(260 * scale);
  const int y1 = static_cast<int>(130 * scale) + 1;
  int inside = 0, outside = 0;
  for (int y = 0; y < with->h; ++y)
    for (int x = 0; x < with->w; ++x)
      if (changed[static_cast<size_t>(y) * static_cast<size_t>(with->w) + static_cast<size_t>(x)])
        ++(x >= x0 && x <= x1 && y <= y1 ? inside : outside);
  // At scale 1 this asks for more than 40000 changed pixels of the banner's 57200. The full area
  // is not required, as a banner pixel that matches the picture behind it does not count as
  // changed.
  EXPECT_GT(inside, static_cast<int>(400 * 100 * scale * scale)) << "the banner covers its place";
  EXPECT_EQ(outside, 0) << "nothing else changes";
  // Its texts stand out from the banner: more than the banner's and the picture's colours.
  std::map<uint32_t, int> colours;
  for (int y = 0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (changed[static_cast<size_t>(y) * static_cast<size_t>(with->w) + static_cast<size_t>(x)])
        ++colours[eng::PixelAt(*with, x, y)];
  EXPECT_GT(colours.size(), 3u);
}

TEST_F(BattlePictureTest, TheAchievementsListChecksOnlyTheEarnedCard) {
  const auto drawList = [this](const char* label) {
    AchievementPopup::ResetState();
    // For the second picture this reset comes after the unlock, so the check mark can show only if
    // the earned achievement outlasts the reset.
    AchievementStore::ResetState();
    // An EXPECT is used because the lambda returns a picture, and a gtest ASSERT can return only
    // from a void function.
    EXPECT_TRUE(eng::SceneManager::LoadScene("AchievementsScene"));
    Step(2);
    return Draw(label);
  };
  const eng::SurfacePtr none = drawList("none");
  AchievementStore::Unlock(AchievementKind::FINISH_HARD);
  const eng::SurfacePtr earned = drawList("earned");
  ASSERT_TRUE(none && earned);
  // The second card, right of the first in the top row under the heading.
  eng::Transform* card = eng::GameObject::Find("Canvas")->transform()->Find("Scroll/Viewport/List/FINISH_HARD");
  ASSERT_NE(card, nullptr);
  eng::Vector3 corners[4];
  card->gameObject()->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  const eng::Camera* cam = eng::Camera::main();
  // These corners go through the camera to become pixels, whereas the HUD's corners in the button
  // test are used as pixels directly.
  const eng::Vector3 lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
  const int h = earned->h;
  EXPECT_GT(lo.x, earned->w / 2.f) << "the second card is in the right column";
  EXPECT_LT(h - hi.y, h / 4.f) << "the top row is just under the heading";
  const std::vector<bool> changed = Changed(*earned, *none);
  int inside = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < earned->w; ++x)
      if (changed[static_cast<size_t>(y) * static_cast<size_t>(earned->w) + static_cast<size_t>(x)])
        ++(x >= lo.x && x <= hi.x && h - y >= lo.y && h - y <= hi.y ? inside : outside);
  EXPECT_GT(inside, 100) << "the check mark draws";
  // Any other card that changed along with the earned one would be counted here.
  EXPECT_EQ(outside, 0);
}

TEST_F(BattlePictureTest, TheMainMenuShowsItsButtonsOnceTheStartUpBarIsFull) {
  // Both are static state that can outlast a scene, so they are put back before the load for the
  // start-up bar to run from its beginning.
  LoadingScreen::loadingComplete = false;
  MainMenu::ResetState();
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step(2);
  const eng::SurfacePtr loading = Draw("startup");
  Step(360);  // 4.95 s of counting and the reveal
  const eng::SurfacePtr menu = Draw("menu");
  ASSERT_TRUE(loading && menu);
  const eng::Camera* cam = eng::Camera::main();
  eng::Transform* view = eng::GameObject::Find("Canvas")->transform()->Find("MainView");
  ASSERT_NE(view, nullptr);
  const uint32_t frame = eng::PixelAt(*menu, 0, 0);  // the backdrop
  int buttons = 0;
  for (int i = 0; i < view->childCount(); ++i) {
    eng::GameObject* child = view->GetChild(i)->gameObject();
    if (child->name().find("Button") == std::string::npos) continue;
    SCOPED_TRACE(child->name());
    ++buttons;
    eng::Vector3 corners[4];
    child->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
    // With the corner at (100, 200) in a picture 720 high, the point tested is x 106, row 514: six
    // pixels in and six up.
    const eng::Vector3 lo = cam->WorldToScreenPoint(corners[0]);
    // A point inside the button near its lower left corner, clear of its label.
    const int x = static_cast<int>(lo.x) + 6, y = menu->h - static_cast<int>(lo.y) - 6;
    ASSERT_TRUE(x >= 0 && x < menu->w && y >= 0 && y < menu->h);
    EXPECT_NE(eng::PixelAt(*menu, x, y), frame) << "the button is drawn";
    // The same point must also differ from the earlier picture, which shows that the start-up view
    // has gone from in front of the button.
    EXPECT_NE(eng::PixelAt(*menu, x, y), eng::PixelAt(*loading, x, y)) << "the start-up view covered it";
  }
  // The checks above run only for children with "Button" in their name, so the count makes sure
  // that none was missed.
  EXPECT_EQ(buttons, 10);
}

}  // namespace
}  // namespace game::testing
