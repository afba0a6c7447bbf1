/*
 * Gives each analytics event a fixed text and converts between the two in both directions, also in
 * constant expressions. The link is position alone: an enumerator's value is the index of its name
 * in kAdEventNames, so the two lists have to grow together and in the same order.
 */
#pragma once
// The analytics events the game reports; the name of a value is what is sent.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// Append only.
enum class AdEvent {
  OPEN_GAME,
  START_LOADING,
  LOAD_COMPLETE,
  ENTER_MAIN_SCENE,
  CLICK_CLASSIC_NORMAL,
  CLICK_CLASSIC_HARD,
  CLICK_CLASSIC_INSANE,
  CLICK_CLASSIC,
  CLICK_ENDLESSUNDEAD,
  CLICK_TOURNAMENT,
  TUTORIAL_START,
  TUTORIAL_SKIP,
  TUTORIAL_BUILD_MINER,
  TUTORIAL_SELECT_MINER,
  TUTORIAL_MINE_GOLD,
  TUTORIAL_DESELECT_MINER,
  TUTORIAL_BUILD_SWORDSMAN,
  TUTORIAL_ATTACK,
  TUTORIAL_FINISH,
  PLAY_CLASSIC,
  CLASSIC_WIN,
  CLASSIC_LOSE,
  PLAY_ENDLESSUNDEAD,
  ENDLESSUNDEAD_SURVIVED_DAY,
  ENDLESSUNDEAD_LOSE,
  PLAY_TOURNAMENT,
  TOURNAMENT_WIN,
  TOURNAMENT_LOSE,
  CHEST_RECEIVED,
  OPEN_CHEST,
  PURCHASE,
  CONSUME_ITEM,
  ITEM_RECEIVE,
  PURCHASE_SKIN,
  EQUIP_SKIN,
  GET_GEMS,
  GEM_SPENT,
  TIME_POP_OPEN,
  TIME_POP_CLOSE,
  TIME_POP_RV,
  ADD_UNIT_OPEN,
  ADD_UNIT_CLOSE,
  ADD_UNIT_RV,
};
using AnalyticsEvent = AdEvent;

// The length is stated, so a list that is too short still compiles and ends in empty names, and
// swapped names go unnoticed too. A new event needs its name at the same position and a higher
// number here.
inline constexpr std::array<std::string_view, 43> kAdEventNames = {
    "OPEN_GAME",
    "START_LOADING",
    "LOAD_COMPLETE",
    "ENTER_MAIN_SCENE",
    "CLICK_CLASSIC_NORMAL",
    "CLICK_CLASSIC_HARD",
    "CLICK_CLASSIC_INSANE",
    "CLICK_CLASSIC",
    "CLICK_ENDLESSUNDEAD",
    "CLICK_TOURNAMENT",
    "TUTORIAL_START",
    "TUTORIAL_SKIP",
    "TUTORIAL_BUILD_MINER",
    "TUTORIAL_SELECT_MINER",
    "TUTORIAL_MINE_GOLD",
    "TUTORIAL_DESELECT_MINER",
    "TUTORIAL_BUILD_SWORDSMAN",
    "TUTORIAL_ATTACK",
    "TUTORIAL_FINISH",
    "PLAY_CLASSIC",
    "CLASSIC_WIN",
    "CLASSIC_LOSE",
    "PLAY_ENDLESSUNDEAD",
    "ENDLESSUNDEAD_SURVIVED_DAY",
    "ENDLESSUNDEAD_LOSE",
    "PLAY_TOURNAMENT",
    "TOURNAMENT_WIN",
    "TOURNAMENT_LOSE",
    "CHEST_RECEIVED",
    "OPEN_CHEST",
    "PURCHASE",
    "CONSUME_ITEM",
    "ITEM_RECEIVE",
    "PURCHASE_SKIN",
    "EQUIP_SKIN",
    "GET_GEMS",
    "GEM_SPENT",
    "TIME_POP_OPEN",
    "TIME_POP_CLOSE",
    "TIME_POP_RV",
    "ADD_UNIT_OPEN",
    "ADD_UNIT_CLOSE",
    "ADD_UNIT_RV",
};
inline constexpr std::size_t kAdEventCount = kAdEventNames.size();
// The last enumerator has the value 42, so the count must be 43. An event added after it has to
// take its place in this test.
static_assert(kAdEventCount == static_cast<std::size_t>(AdEvent::ADD_UNIT_RV) + 1);

constexpr std::string_view AdEventName(AdEvent event) {
  const auto i = static_cast<std::size_t>(event);
  return i < kAdEventCount ? kAdEventNames[i] : std::string_view{};
}

// Matches the whole name, case included: CLICK_CLASSIC gives the event at index 7, not
// CLICK_CLASSIC_NORMAL at 4.
constexpr std::optional<AdEvent> ParseAdEvent(std::string_view name) {
  for (std::size_t i = 0; i < kAdEventCount; ++i)
    if (kAdEventNames[i] == name) return static_cast<AdEvent>(i);
  return std::nullopt;
}

}  // namespace game
