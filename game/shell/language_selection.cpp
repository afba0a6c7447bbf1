/*
 * Applies the player's language choice and keeps language- and platform-dependent objects in step
 * with the current state. The panel changes the language in the localization layer, while the
 * switching components poll that layer every frame, so neither side holds a reference to the
 * other. A language set anywhere else is therefore picked up by them too, whereas the check marks
 * move only when MarkCards runs.
 */
#include "game/shell/language_selection.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/l10n/localization.h"
#include "engine/ui/button.h"

namespace game {

namespace {
const eng::EnumNames<AdPlatform> kPlatforms{{{"None", AdPlatform::None},
                                            {"platform_233", AdPlatform::platform_233},
                                            {"platform_oceanengine", AdPlatform::platform_oceanengine},
                                            {"Google_Play", AdPlatform::Google_Play},
                                            {"XIAO_MI", AdPlatform::XIAO_MI}}};

void SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

void LanguageCard::ReadFields(eng::FieldReader& r) {
  r.ReadRef("selectedImage", selectedImage);
  r.Read("languageIdentifier", languageIdentifier);
}

void SelectLanguage::ReadFields(eng::FieldReader& r) { r.ReadRef("content", content); }

void SelectLanguage::Start() {
  if (content) {
    for (LanguageCard* card : content->GetComponentsInChildren<LanguageCard>(true)) {
      if (!eng::Localization::IsKnownLanguage(card->languageIdentifier))
        eng::LogError("language panel '{}': the card '{}' names the unknown language '{}'", gameObject()->name(),
                      card->gameObject()->name(), card->languageIdentifier);
      if (auto* button = card->GetComponent<eng::Button>()) {
        // The listener keeps its own copy of the name, so it does not depend on the card
        // afterwards. It also keeps this, so the panel must outlive the button's use of it.
        const std::string language = card->languageIdentifier;
        button->onClick.AddListener([this, language] { Choose(language); });
      }
    }
  }
  MarkCards();
}

void SelectLanguage::Choose(const std::string& language) {
  if (!eng::Localization::SetCurrentLanguage(language)) {
    eng::LogError("language panel: '{}' is no language of the game; it stays {}", language,
                  eng::Localization::CurrentLanguage());
  }
  // Runs after a refused language as well: the marks then return to the language that stayed in
  // force.
  eng::Localization::RefreshAll();
  MarkCards();
}

// The names must match exactly, so a current language without a card leaves every check mark off.
void SelectLanguage::MarkCards() {
  if (!content) return;
  const std::string current = eng::Localization::CurrentLanguage();
  for (LanguageCard* card : content->GetComponentsInChildren<LanguageCard>(true))
    SetActive(card->selectedImage.get(), card->languageIdentifier == current);
}

void SelectLanguage::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) gameObject()->SetActive(false);
}

void SwitchLanguage::ReadFields(eng::FieldReader& r) {
  r.ReadRef("english", english);
  r.ReadRef("chinese", chinese);
  r.ReadRef("alternate", alternate);
}

void SwitchLanguage::Start() {
  SetActive(english.get(), false);
  SetActive(chinese.get(), false);
  SetActive(alternate.get(), false);
}

void SwitchLanguage::ShowOnly(eng::GameObject* shown) {
  // A null argument hides all the variants that are set, since none of them equals it.
  for (eng::GameObject* o : {english.get(), chinese.get(), alternate.get()}) SetActive(o, o == shown);
}

void SwitchLanguage::Update() {
  const std::string language = eng::Localization::CurrentLanguage();
  const bool isEnglish = Contains(language, "English");
  const bool isChinese = Contains(language, "Chinese (Simplified)");
  // English already on screen needs no work. Being visible is judged in the hierarchy, so under a
  // hidden parent the switch below is simply repeated each frame.
  if (isEnglish && english && english->activeInHierarchy()) return;
  if (isChinese) {
    if (!(chinese && chinese->activeInHierarchy())) ShowOnly(chinese.get());
  } else if (isEnglish) {
    // Languages are told apart by part of their name. "Chinese (Traditional)" contains neither
    // text tested above, so it takes the alternate variant, or the English one where no alternate
    // is set.
    ShowOnly(english.get());
  } else if (alternate) {
    if (!alternate->activeInHierarchy()) ShowOnly(alternate.get());
  } else {
    ShowOnly(english.get());
  }
}

void ShowOrHideChinese::ReadFields(eng::FieldReader& r) {
  r.ReadRef("chinese", chinese);
  r.ReadRef("alternate", alternate);
}

void ShowOrHideChinese::Update() {
  const bool isChinese = Contains(eng::Localization::CurrentLanguage(), "Chinese (Simplified)");
  // Acts only when the object for the other case is switched on, and then swaps the two. If both
  // are off, both stay off, so something else can hide the pair.
  if (isChinese && alternate && alternate->activeSelf()) {
    SetActive(chinese.get(), true);
    alternate->SetActive(false);
  } else if (!isChinese && chinese && chinese->activeSelf()) {
    SetActive(alternate.get(), true);
    chinese->SetActive(false);
  }
}

void HideInPlatform::ReadFields(eng::FieldReader& r) {
  r.ReadEnum("platform", platform, kPlatforms);
  r.ReadRef("showObj", showObj);
  r.ReadRef("HideObj", HideObj);
}

void HideInPlatform::LateUpdate() {
  // On any other platform HideObj is left as the scene has it; it is not switched on. The check
  // repeats every frame, so a change made elsewhere to showObj lasts only until the next call.
  if (AdServices::Platform() == platform) {
    SetActive(showObj.get(), true);
    SetActive(HideObj.get(), false);
  } else {
    SetActive(showObj.get(), false);
  }
}

}  // namespace game
