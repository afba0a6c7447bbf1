// The skin assets the game ships: each kind's list, their prices and texts, and that every
// attachment a skin names is on the rig of its kind.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/store/skin_data.h"
#include "tests/game/levels/levels_test_support.h"

namespace game {
namespace {

using SkinUnit = Skin::SkinUnit;

// The rig each kind dresses.
constexpr std::pair<SkinUnit, const char*> kRigs[] = {
    {SkinUnit::MINER, "Miner"},       {SkinUnit::SWORDSMAN, "Swordsman"}, {SkinUnit::ARCHER, "Archer"},
    {SkinUnit::SPEARMAN, "Spearman"}, {SkinUnit::GIANT, "Giant"},         {SkinUnit::WIZARD, "Wizard"},
};

// Runs on the shipped assets, with SkinData's static state dropped before and after each test. The
// empty preference store matters as well: a skin chosen earlier would otherwise change what
// GetCurrentSkin returns.
class ShippedSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    eng::Resources::Refresh();
    SkinData::Reset();
  }
  void TearDown() override {
    SkinData::Reset();
    eng::PlayerPrefs::UseInMemory();
  }
};

TEST_F(ShippedSkins, LoadWithoutAnErrorAndEveryKindStartsWithOneFreeSkin) {
  // In place before the load, so that anything logged while the assets are read fails the test.
  levels_test::LogCapture log;
  SkinData::Load();
  EXPECT_EQ(log.text(), "");
  for (const auto& [unit, rig] : kRigs) {
    SCOPED_TRACE(rig);
    const std::vector<Skin>& skins = SkinData::GetSkins(unit);
    ASSERT_GE(skins.size(), 2u);
    int free = 0;
    // Adds 1 for each skin whose cost is 0. Exactly one is allowed, and it must be the first in
    // the list, because that is the one worn when nothing has been chosen.
    for (const Skin& s : skins) free += s.cost == 0;
    EXPECT_EQ(free, 1);
    EXPECT_EQ(skins[0].cost, 0);
    EXPECT_TRUE(skins[0].IsNone()) << "the free skin leaves the rig's own equipment on";
    EXPECT_EQ(SkinData::GetCurrentSkin(Skin::ToUnitType(unit)).name, skins[0].name);
  }
  for (SkinUnit unit : {SkinUnit::CASTLE_ARCHER, SkinUnit::STATUE})
    for (const Skin& s : SkinData::GetSkins(unit)) EXPECT_EQ(s.cost, 0) << s.name << ": not sold";
}

TEST_F(ShippedSkins, EveryAttachmentIsOnTheRigOfItsKind) {
  for (const auto& [unit, rig] : kRigs) {
    SCOPED_TRACE(rig);
    const auto data = eng::SkeletonData::Find(rig);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->defaultSkin(), nullptr);
    for (const Skin& s : SkinData::GetSkins(unit)) {
      for (const SkinSlot& slot : s.GetSlots()) {
        // The two helmet slots share one list: the kind's rig wears it on one of them.
        if (slot.attachments.empty()) continue;
        const bool giant = unit == SkinUnit::GIANT;
        // Giants are checked on "giant-helm" alone and the other kinds on "helm" alone. Without
        // this skip the shared list would also be looked up on the helmet slot that the rig does
        // not use.
        if ((slot.slotName == "helm" && giant) || (slot.slotName == "giant-helm" && !giant)) continue;
        const int index = data->FindSlotIndex(slot.slotName);
        // Stops the test when the rig lacks the slot, since the lookup below needs a valid index.
        ASSERT_GE(index, 0) << slot.slotName;
        for (const std::string& a : slot.attachments)
          EXPECT_NE(data->defaultSkin()->Find(index, a), nullptr) << s.name << " " << slot.slotName << " " << a;
      }
    }
  }
}

TEST_F(ShippedSkins, TitlesAndDescriptionsAreTranslatedInEveryLanguageShipped) {
  const auto list = eng::Resources::LoadJson("i18n/languages");
  ASSERT_TRUE(list);
  int shipped = 0;
  for (const auto& language : list->at("languages")) {
    const std::string path = "i18n/" + language.get<std::string>();
    if (eng::Resources::Resolve(path).empty()) continue;  // shows English
    ++shipped;
    const auto texts = eng::Resources::LoadJson(path);
    ASSERT_TRUE(texts) << path;
    for (const auto& [unit, rig] : kRigs)
      for (const Skin& s : SkinData::GetSkins(unit))
        for (const std::string& term : {s.title, s.description})
          EXPECT_NE(texts->value(term, std::string()), "") << path << ": " << term;
  }
  // Languages without a file are skipped above, so if none were found the loop would check nothing
  // and pass. This demands at least three.
  EXPECT_GE(shipped, 3);
}

}  // namespace
}  // namespace game
