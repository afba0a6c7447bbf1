#pragma once
// The popup that shows a newly earned achievement (its title, description and picture) for
// 3 seconds of real time over whatever scene runs. One popup object lives across scene
// changes; kinds earned while it is visible wait in a queue, oldest first, and each is shown
// in turn as the one before hides.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/achievement_kind.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace game {

class AchievementPopup : public eng::Component {
 public:
  ENG_COMPONENT(AchievementPopup)

  static constexpr const char* kPrefabPath = "Prefab/AchievementPopup";
  // Pictures are the sprites "Achievements/" followed by the kind's name.
  static constexpr const char* kPicturePrefix = "Achievements/";
  static constexpr float SHOW_TIME = 3;

  static inline eng::Ref<AchievementPopup> instance;
  // Waiting to be shown, oldest first, each kind at most once.
  static inline std::vector<AchievementKind> achievementsToShow;

  eng::Ref<eng::Text> title, description;
  eng::Ref<eng::Image> achievementImage;
  // Seconds of real time the current achievement has been visible.
  float shownTime = 0;

  // Queues a kind (unless it waits already) and shows it when nothing is on screen.
  static void AddShowAchievement(AchievementKind kind);
  // Creates the popup on first use; otherwise, when nothing is on screen, shows the oldest
  // kind waiting.
  static void ShowAchievement();
  // Hides the popup; the next kind waiting, if any, is shown at once.
  void FinishShowingAchievement();

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The picture of a kind.
  static std::string PictureName(AchievementKind kind);
  // No popup and nothing queued, as at the start of the program (tests).
  static void ResetState();

 private:
  void Show(AchievementKind kind);
};

}  // namespace game
