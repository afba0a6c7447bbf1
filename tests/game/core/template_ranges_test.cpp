// Numbers that templates give as counts, sizes and amounts are refused outside a sane range at
// load, naming file and member, instead of overflowing or allocating later.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/core/register_components.h"
#include "game/units/register_unit_components.h"

namespace game::testing {
namespace {

TEST(TemplateRanges, NumbersOutsideTheirRangeNameFileAndMember) {
  // Components are created by type name below, so all four groups have to be registered first.
  eng::RegisterRenderComponents();
  eng::RegisterUiComponents();
  RegisterCoreComponents();
  RegisterUnitComponents();
  const struct {
    const char* type;
    const char* fields;
    // Names the field that must be reported. For a burst it is the array and not the count inside
    // it.
    const char* member;  // "": the fields are fine
  } cases[] = {
      {"Statue", R"({"passiveIncomePerSecond": 123456789012})", "passiveIncomePerSecond"},
      {"Statue", R"({"passiveIncomeUpgradePerLevel": -1})", "passiveIncomeUpgradePerLevel"},
      {"Statue", R"({"passiveIncomeAwardPeriod": 100000})", "passiveIncomeAwardPeriod"},
      {"Statue", R"({"passiveIncomePerSecond": 5, "passiveIncomeAwardPeriod": 5})", ""},
      {"MainStatue", R"({"passiveSashIncomeAwardPeriod": 1e6})", "passiveSashIncomeAwardPeriod"},
      {"MainStatue", R"({"sashHealPeriod": -2})", "sashHealPeriod"},
      {"MainStatue", R"({"passiveSashIncomeAwardPeriod": 10, "sashHealPeriod": 5})", ""},
      {"Mine", R"({"gold": -5})", "gold"},
      {"Mine", R"({"gold": 2500})", ""},
      {"Miner", R"({"bagSize": 2000000000})", "bagSize"},
      {"Miner", R"({"amountMinedPerHit": -25})", "amountMinedPerHit"},
      {"Unit", R"({"cost": -100})", "cost"},
      {"Unit", R"({"buildTime": 1000000})", "buildTime"},
      {"Unit", R"({"population": 2000000000})", "population"},
      {"Unit", R"({"cost": 250, "buildTime": 12, "population": 3})", ""},
      {"ParticleSystem", R"({"maxParticles": 1000000000})", "maxParticles"},
      {"ParticleSystem", R"({"rateOverTime": 1e30})", "rateOverTime"},
      {"ParticleSystem", R"({"bursts": [{"count": 3000000000}]})", "bursts"},
      {"ParticleSystem", R"({"bursts": [{"count": 12}], "maxParticles": 50})", ""},
      {"TextMesh", R"({"fontSize": 1000000})", "fontSize"},
      {"Text", R"({"fontSize": -3})", "fontSize"},
  };
  // Some refused numbers, such as a population of 2000000000, would still fit a 32-bit int. The
  // check is therefore a range chosen per field and not just a guard against overflow.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    std::unique_ptr<eng::Component> component = eng::ComponentRegistry::Create(c.type);
    // Stops the test on an unknown type name, since the component is used through the pointer
    // right after.
    ASSERT_NE(component, nullptr);
    const auto fields = nlohmann::json::parse(c.fields);
    // The file name and JSON path are made up; the reader passes them on so that an error can say
    // where the bad number stands.
    eng::FieldReader reader(fields, "Units/Broken.json", "$.components[2]", nullptr);
    try {
      component->ReadFields(reader);
      // Reached when nothing was thrown. That is right for rows with an empty member; for the
      // others the comparison fails and prints the field that should have been refused.
      EXPECT_EQ(std::string(c.member), "") << "read";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "Units/Broken.json");
      // The full path joins the reader's own path and the field, for example
      // $.components[2].bagSize. An unexpected error in a row meant to pass fails here, as its
      // expected path ends without a name.
      EXPECT_EQ(e.where(), "$.components[2]." + std::string(c.member)) << e.what();
    }
  }
}

}  // namespace
}  // namespace game::testing
