/*
 * Checks that a Localize component writes the translation of its term into the Text on the same
 * object, follows language changes while it is enabled and active, and catches up when it comes
 * back. The language tables and the current language are shared static state in Localization, so
 * the fixture resets them before and after each test. Text sinks are registered statically as
 * well, and the test that adds one also removes it.
 */
#include "engine/ui/localize.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/l10n/localization.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

class LocalizeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Localization::ResetForTest();
    Localization::SetTextsForTest("English", {{"menu_play", "Play"}, {"menu_quit", "Quit"}});
    // French has no menu_quit, so the quit label has to fall back to the English "Quit".
    Localization::SetTextsForTest("French", {{"menu_play", "Jouer"}});
  }
  void TearDown() override {
    Localization::ResetForTest();
    UiTest::TearDown();
  }
  static Localize* MakeLabel(const std::string& term, bool active = true) {
    GameObject* go = GameObject::Create("Label");
    go->SetActive(active);
    // The Text exists before the term is set, so set_term has somewhere to write; a surviving
    // "placeholder" would mean that nothing was written.
    go->AddComponent<Text>()->set_text("placeholder");
    Localize* l = go->AddComponent<Localize>();
    l->set_term(term);
    return l;
  }
  static std::string TextOf(Localize* l) { return l->GetComponent<Text>()->text(); }
};

TEST_F(LocalizeTest, TextFollowsTheLanguageWhileEnabled) {
  Localize* play = MakeLabel("menu_play");
  Localize* quit = MakeLabel("menu_quit");
  EXPECT_EQ(TextOf(play), "Play");

  struct Step {
    std::function<void()> act;
    std::string play, quit;
  };
  // Steps build on one another: each starts from the language and label state the previous one
  // left, so reordering them changes the expected texts.
  const Step steps[] = {
      {[] { Localization::SetCurrentLanguage("French"); }, "Jouer", "Quit"},  // missing term: English
      {[play] { play->set_enabled(false); }, "Jouer", "Quit"},
      {[] { Localization::SetCurrentLanguage("English"); }, "Jouer", "Quit"},  // disabled: untouched
      {[play] { play->set_enabled(true); }, "Play", "Quit"},                   // re-enabled: caught up
      {[play] { play->gameObject()->SetActive(false); }, "Play", "Quit"},
      {[] { Localization::SetCurrentLanguage("French"); }, "Play", "Quit"},
      {[play] { play->gameObject()->SetActive(true); }, "Jouer", "Quit"},
      {[quit] { quit->set_term("menu_play"); }, "Jouer", "Jouer"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].act();
    EXPECT_EQ(TextOf(play), steps[i].play);
    EXPECT_EQ(TextOf(quit), steps[i].quit);
  }
}

TEST_F(LocalizeTest, DestroyedLabelsStopListening) {
  Localize* l = MakeLabel("menu_play");
  DestroyImmediate(l->gameObject());
  Frames(1);
  // The language change is the probe: a label still subscribed would be called after its object is
  // gone.
  EXPECT_NO_THROW(Localization::SetCurrentLanguage("French"));
}

TEST_F(LocalizeTest, CopiesListenOnTheirOwn) {
  Localize* original = MakeLabel("menu_play");
  GameObject* copy = Instantiate(original->gameObject());
  // If the copy shared the original's subscription, disabling the original would silence both.
  original->set_enabled(false);
  Localization::SetCurrentLanguage("French");
  EXPECT_EQ(copy->GetComponent<Text>()->text(), "Jouer");
  EXPECT_EQ(TextOf(original), "Play");
}

TEST_F(LocalizeTest, OtherTextHoldersCanTakeTranslations) {
  std::string shown;
  // Returning false declines an object, so the sink takes text for "Sign" alone.
  int sink = Localize::AddTextSink([&shown](GameObject* go, const std::string& text) {
    if (go->name() != "Sign") return false;
    shown = text;
    return true;
  });
  GameObject* go = GameObject::Create("Sign");
  go->AddComponent<Localize>()->set_term("menu_quit");
  EXPECT_EQ(shown, "Quit");
  // The sink holds a reference to the local string, so it must be gone before the test returns.
  Localize::RemoveTextSink(sink);
  // Nothing to write into: warned, not fatal.
  GameObject* bare = GameObject::Create("Bare");
  EXPECT_NO_THROW(bare->AddComponent<Localize>()->set_term("menu_quit"));
}

}  // namespace
}  // namespace eng::test
