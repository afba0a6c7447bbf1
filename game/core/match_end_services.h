#pragma once
// What the match end asks of the modes and stores built on the battle core: gems, stars,
// the tournament ladder, the endless night and the saga. Each hook may be left empty; the
// match end then skips that step.
#include <functional>
#include <string>

namespace eng {
class GameObject;
}

namespace game {

struct MatchEndServices {
  // Star rewards of the win screens.
  static constexpr int STARS_FOR_CAMPAIGN = 3;
  static constexpr int STARS_FOR_COMPLETING_CAMPAIGN = 6;
  static constexpr int STARS_FOR_ENDLESS_UNDEAD = 1;
  static constexpr int STARS_FOR_TOURNAMNET = 3;
  static constexpr int STARS_FOR_WINNING_TOURNAMNET = 5;
  static constexpr int STARS_FOR_MISSION = 3;

  // Draws and awards the gems of a won battle; answers how many were given.
  static inline std::function<int()> generateGems;
  static inline std::function<void(int stars)> awardStars;

  // Tournament ladder.
  static inline std::function<int()> tournamentTier;
  static inline std::function<void()> progressToNextRound;
  static inline std::function<bool()> hasWonTournament;
  static inline std::function<void()> finishTournament;
  // The opponent's personality: its type name, and one of its lines after a win or a loss
  // of the AI ("" when it has none).
  static inline std::function<std::string()> opponentPersonalityType;
  static inline std::function<void()> opponentSaysWon;
  static inline std::function<std::string()> opponentLostLine;

  // Endless night.
  static inline std::function<int()> zombiesKilledThisNight;
  static inline std::function<int()> zombiesKilledTotal;
  static inline std::function<std::string()> endlessDayReport;  // difficulty name + "_" + day
  static inline std::function<void()> finishEndless;            // ends the run, starts a new one

  // Saga.
  static inline std::function<void()> completeCurrentMission;
  static inline std::function<void()> restartMission;

  // Sets the fader of the object tagged "Fade" fading out.
  static inline std::function<void(eng::GameObject* fade)> startFade;

  // Banner and native ads of the platforms that show them.
  static inline std::function<void()> hideBannerAd;
  static inline std::function<void()> showNativeAd;
  static inline std::function<void(const std::string& placement)> showInterstitialAd;
  // The unit-unlocked panel: queue a unit to announce.
  static inline std::function<void(const std::string& unitType)> addUnitToUnlock;

  static void Reset() {
    generateGems = nullptr;
    awardStars = nullptr;
    tournamentTier = nullptr;
    progressToNextRound = nullptr;
    hasWonTournament = nullptr;
    finishTournament = nullptr;
    opponentPersonalityType = nullptr;
    opponentSaysWon = nullptr;
    opponentLostLine = nullptr;
    zombiesKilledThisNight = nullptr;
    zombiesKilledTotal = nullptr;
    endlessDayReport = nullptr;
    finishEndless = nullptr;
    completeCurrentMission = nullptr;
    restartMission = nullptr;
    hideBannerAd = nullptr;
    showNativeAd = nullptr;
    showInterstitialAd = nullptr;
    addUnitToUnlock = nullptr;
    startFade = nullptr;
  }
};

}  // namespace game
