#pragma once
// Choosing the display language, and pictures or panels that come in variants per language or
// per platform build. Translated texts follow the language by themselves; these switch whole
// objects.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/ad_services.h"

namespace eng {
class GameObject;
}

namespace game {

// One card of the language panel: its language and its check mark.
class LanguageCard : public eng::Component {
 public:
  ENG_COMPONENT(LanguageCard)
  eng::Ref<eng::GameObject> selectedImage;
  std::string languageIdentifier;  // a language name of the localization layer
  void ReadFields(eng::FieldReader& r) override;
};

// The language panel: a press on a card sets its language; the check mark is on the card of the
// current language. Escape closes the panel.
class SelectLanguage : public eng::Component {
 public:
  ENG_COMPONENT(SelectLanguage)
  eng::Ref<eng::GameObject> content;  // the cards lie under it

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void MarkCards();
  void Choose(const std::string& language);
};

// Shows its English, Chinese or alternate variant by the current language.
class SwitchLanguage : public eng::Component {
 public:
  ENG_COMPONENT(SwitchLanguage)
  eng::Ref<eng::GameObject> english, chinese, alternate;  // alternate may be empty

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;

 private:
  void ShowOnly(eng::GameObject* shown);
};

// Shows `chinese` in Simplified Chinese and `alternate` in every other language.
class ShowOrHideChinese : public eng::Component {
 public:
  ENG_COMPONENT(ShowOrHideChinese)
  eng::Ref<eng::GameObject> chinese, alternate;
  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
};

// Shows showObj (and hides HideObj) only in the build for one ad platform.
class HideInPlatform : public eng::Component {
 public:
  ENG_COMPONENT(HideInPlatform)
  AdPlatform platform = AdPlatform::None;
  eng::Ref<eng::GameObject> showObj, HideObj;
  void ReadFields(eng::FieldReader& r) override;
  void LateUpdate() override;
};

}  // namespace game
