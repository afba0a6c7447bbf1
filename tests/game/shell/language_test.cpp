// Choosing the display language: the texts on screen follow it and so do the pictures that come
// in variants; every language the game ships has every text its screens use.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/l10n/localization.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/language_selection.h"
#include "game/shell/main_menu.h"
#include "game/store/register_store_components.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

// Loads the start scene or builds small objects by hand, sets a language through the panel's
// buttons or directly, and checks which texts, check marks and pictures are active. The current
// language and AdServices::platform are static and outlive a test, so each test starts from
// reloaded texts in English and puts both back at the end. The path helpers read the live scene,
// so a scene with a Canvas must be loaded before they are used. The last test uses no fixture: it
// gathers terms from the data files and looks each one up in every language file.
class LanguageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterStoreComponents();
    eng::Localization::ReloadTexts();
    eng::Localization::SetCurrentLanguage("English");
    LoadingScreen::loadingComplete = true;  // straight to the menu
  }
  void TearDown() override {
    eng::Localization::SetCurrentLanguage("English");
    // Drops the hook that PlatformVariants installs. That lambda captures by reference a table
    // local to the test body, so it must not be called once the body has returned.
    AdServices::platform = nullptr;
    ShellTest::TearDown();
  }
  // A path that does not resolve records a failure naming it and gives null. Callers dereference
  // the result directly, so the Canvas and the path must exist in the loaded scene.
  static eng::GameObject* At(const std::string& path) {
    eng::Transform* t = eng::GameObject::Find("Canvas")->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(const std::string& path) { return At(path)->activeInHierarchy(); }
  // Joins the identifiers of all cards whose mark is on, so two marked cards give a string such as
  // "English,French" and fail a comparison with one name. It reads activeSelf, so a mark counts
  // even while the panel is closed.
  static std::string CheckedCards() {
    std::string checked;
    for (LanguageCard* card : At("LanguagePanel/Cards")->GetComponentsInChildren<LanguageCard>(true))
      if (card->selectedImage->activeSelf()) checked += (checked.empty() ? "" : ",") + card->languageIdentifier;
    return checked;
  }
};

TEST_F(LanguageTest, PickingALanguageChangesTheTextsTheCheckMarkAndTheTitlePicture) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  Step();
  EXPECT_FALSE(Shown("LanguagePanel"));
  At("MainView/LanguageButton")->GetComponent<eng::Button>()->onClick.Invoke();
  Step();
  ASSERT_TRUE(Shown("LanguagePanel"));
  EXPECT_EQ(CheckedCards(), "English");
  EXPECT_TRUE(Shown("MainView/Logo/English"));

  const struct {
    const char* card;  // a card of the panel, or a language set by hand
    const char* language;
    const char* play;
    const char* logo;
  } cases[] = {
      {"French", "French", "Jouer", "Alternate"},
      {"German", "German", "Spielen", "Alternate"},
      {"", "Chinese (Simplified)", "Play", "Chinese"},  // no texts: English stands in
      {"English", "English", "Play", "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // An empty card name selects the direct route through SelectLanguage. Simplified Chinese takes
    // it: the language changes, no card ends up checked, the button still reads "Play", and the
    // logo is the Chinese one.
    if (*c.card)
      At(std::string("LanguagePanel/Cards/") + c.card)->GetComponent<eng::Button>()->onClick.Invoke();
    else
      eng::FindObjectOfType<SelectLanguage>()->Choose(c.language);
    // Language, check mark and button text are read before a frame passes, so the choice itself
    // has to update them. The logo is read only after the Step below.
    EXPECT_EQ(eng::Localization::CurrentLanguage(), c.language);
    EXPECT_EQ(CheckedCards(), *c.card ? c.card : "") << "at once";
    EXPECT_EQ(At("MainView/PlayButton/Text")->GetComponent<eng::Text>()->text(), c.play);
    Step();
    for (const char* variant : {"English", "Chinese", "Alternate"})
      EXPECT_EQ(Shown(std::string("MainView/Logo/") + variant), std::string(variant) == c.logo) << variant;
  }
}

TEST_F(LanguageTest, VariantsByLanguage) {
  // Only Simplified Chinese counts as Chinese for both components. Traditional Chinese is treated
  // like any other foreign language: it shows the alternate picture if one is set and the English
  // one if not.
  const struct {
    const char* language;
    bool hasAlternate;
    const char* switchShows;
    bool orHideShowsChinese;
  } cases[] = {
      {"English", true, "english", false},
      {"Chinese (Simplified)", true, "chinese", true},
      {"Chinese (Traditional)", true, "alternate", false},
      {"Chinese (Traditional)", false, "english", false},
      {"French", false, "english", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.hasAlternate ? " with an alternate" : " without an alternate"));
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage(c.language));
    eng::GameObject* root = eng::GameObject::Create("Variants");
    auto* sw = root->AddComponent<SwitchLanguage>();
    std::map<std::string, eng::GameObject*> v;
    for (const char* name : {"english", "chinese", "alternate"}) v[name] = eng::GameObject::Create(name, root);
    sw->english = v["english"];
    sw->chinese = v["chinese"];
    // Without an alternate the component's field stays unset. The object named "alternate" still
    // exists but nothing controls it, so the check below leaves it out.
    if (c.hasAlternate) sw->alternate = v["alternate"];
    auto* orHide = root->AddComponent<ShowOrHideChinese>();
    eng::GameObject* zh = eng::GameObject::Create("zh", root);
    eng::GameObject* other = eng::GameObject::Create("other", root);
    orHide->chinese = zh;
    orHide->alternate = other;
    (c.orHideShowsChinese ? zh : other)->SetActive(false);  // the wrong one shown to begin with
    Step();
    for (const char* name : {"english", "chinese", "alternate"}) {
      if (c.hasAlternate || std::string(name) != "alternate") {
        EXPECT_EQ(v[name]->activeSelf(), std::string(name) == c.switchShows) << name;
      }
    }
    EXPECT_EQ(zh->activeSelf(), c.orHideShowsChinese);
    EXPECT_EQ(other->activeSelf(), !c.orHideShowsChinese);
    eng::Destroy(root);
    Step();
  }
}

TEST_F(LanguageTest, APanelWithoutACardForTheLanguageChecksNone) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  ASSERT_TRUE(eng::Localization::SetCurrentLanguage("Spanish"));
  // The panel opens after the language was set, so this covers the state the cards take on opening
  // rather than their reaction to a choice.
  At("LanguagePanel")->SetActive(true);
  Step();
  EXPECT_EQ(CheckedCards(), "");
  EXPECT_EQ(At("MainView/PlayButton/Text")->GetComponent<eng::Text>()->text(), "Play") << "English stands in";
}

TEST_F(LanguageTest, PlatformVariants) {
  const struct {
    AdPlatform build, component;
    // Both columns hold the expected active state of an object: `shown` for showObj and `hidden`
    // for HideObj. A matching build gives true and false. Otherwise showObj is off and HideObj
    // stays active, as it was created.
    bool shown, hidden;
  } cases[] = {
      {AdPlatform::Google_Play, AdPlatform::Google_Play, true, false},
      {AdPlatform::XIAO_MI, AdPlatform::Google_Play, false, true},
      {AdPlatform::None, AdPlatform::platform_oceanengine, false, true},
  };
  for (const auto& c : cases) {
    AdServices::platform = [&] { return c.build; };
    eng::GameObject* root = eng::GameObject::Create("Platform");
    auto* h = root->AddComponent<HideInPlatform>();
    h->platform = c.component;
    h->showObj = eng::GameObject::Create("show", root);
    h->HideObj = eng::GameObject::Create("hide", root);
    // Starts in the opposite of the expected state, so a component that does nothing fails every
    // case.
    h->showObj->SetActive(!c.shown);
    Step();
    EXPECT_EQ(h->showObj->activeSelf(), c.shown);
    EXPECT_EQ(h->HideObj->activeSelf(), c.hidden) << "left as it was unless the build matches";
    eng::Destroy(root);
    Step();
  }
}

// The translation terms the screens show: every Localize label of the scenes and templates,
// the texts of the playable levels, and the difficulty names the menus look up.
std::set<std::string> TermsTheScreensUse() {
  std::set<std::string> terms = {"Normal", "Hard", "Insane"};
  const std::filesystem::path data = eng::DataRoot();
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      // value() gives an empty string for an object without a type, which is then just walked
      // through. The walk also goes on inside a matching label, so nesting depth does not matter.
      if (j.value("type", "") == "Localize" && j.contains("term") && j["term"].is_string() &&
          !j["term"].get<std::string>().empty())
        terms.insert(j["term"].get<std::string>());
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  for (const char* folder : {"scenes", "Prefab"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(data / folder))
      if (e.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(e.path())));
  for (const char* level : {"Level1", "Skirmish"}) {
    const auto j = nlohmann::json::parse(std::ifstream(data / "Levels" / (std::string(level) + ".json")));
    for (const char* member : {"title", "description", "toWin", "tip", "winMessage", "objective"})
      if (j.contains(member) && j[member].is_string()) terms.insert(j[member].get<std::string>());
  }
  return terms;
}

TEST(ShippedLanguages, EveryShippedLanguageHasEveryTermTheScreensUse) {
  const std::set<std::string> terms = TermsTheScreensUse();
  // Guards against a walk that finds next to nothing, which would let the loops below pass without
  // checking anything.
  ASSERT_GT(terms.size(), 30u);
  const std::filesystem::path folder = eng::DataRoot() / "i18n";
  int shipped = 0;
  for (const std::string& language : eng::Localization::ReadLanguageList(folder / "languages.json")) {
    const std::filesystem::path file = folder / (language + ".json");
    if (!std::filesystem::exists(file)) continue;  // not shipped: English shows
    ++shipped;
    const auto texts = nlohmann::json::parse(std::ifstream(file));
    std::vector<std::string> missing;
    for (const std::string& term : terms)
      if (!texts.contains(term) || !texts[term].is_string() || texts[term].get<std::string>().empty())
        missing.push_back(term);
    std::string list;
    for (const std::string& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << language << " misses" << list;
  }
  // Languages without a file are skipped above, so a wrong folder would skip them all and still
  // pass without this minimum.
  EXPECT_GE(shipped, 3);
}

}  // namespace
}  // namespace game::testing
