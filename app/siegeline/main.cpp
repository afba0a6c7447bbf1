// siegeline: the game's command line. Headless commands run the simulation without a window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/siegeline/battle_setup.h"
#include "app/siegeline/commands.h"
#include "app/siegeline/desktop_commands.h"
#include "app/siegeline/seed_option.h"
#include "app/siegeline/setup.h"
#include "app/siegeline/simulate.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/base_level_check.h"
#include "game/spells/effects_showcase.h"

namespace {

constexpr const char* kMainMenuScene = "StartScene";

// "" when data/scenes holds the scene, else which scenes there are.
std::string SceneProblem(const std::string& scene) {
  const std::filesystem::path folder = eng::DataRoot() / "scenes";
  std::error_code ec;
  // A name with a slash or backslash is refused, which keeps the lookup inside the scenes folder.
  // Passing ec makes a failed file query count as "no such file" instead of throwing.
  if (scene.find_first_of("/\\") == std::string::npos && std::filesystem::is_regular_file(folder / (scene + ".json"), ec))
    return {};
  return "there is no scene '" + scene + "' in " + folder.string() + " (scenes: " + eng::NameList(eng::JsonFileStems(folder)) + ")";
}

// Has to list the same names as the add_subcommand calls in main: a subcommand left out here would
// be turned away by UnknownCommand before CLI11 sees it.
constexpr std::string_view kCommands[] = {"simulate", "play", "screenshot", "run-scene"};

// Checked on the option's text, before CLI11 converts it: "-1" would wrap and a number past
// 64 bits would clamp.
CLI::Validator SeedCheck() {
  // For CLI11 an empty string from the check means accepted; other text becomes the error message.
  // The last two arguments are the range shown in the help and the validator's name.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ParseSeed(text)) return {};
        return "the seed must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
      },
      "0..18446744073709551615", "seed");
}

// Hands the option back so that a caller can go on configuring it: simulate makes the seed
// required, while the other commands keep the value already in their options struct as the
// default.
CLI::Option* AddSeed(CLI::App* command, uint64_t& seed) {
  return command->add_option("--seed", seed, "Random seed")->check(SeedCheck());
}

// A required option has no default worth showing.
CLI::Option* Required(CLI::Option* option) { return option->required()->default_str(""); }

// The first word when it is neither an option nor a command, so that it can be named.
const char* UnknownCommand(int argc, char** argv) {
  // No argument, or a leading dash as in "siegeline --help", is left to CLI11. "siegeline simulat"
  // comes back as "simulat".
  if (argc < 2 || argv[1][0] == '-') return nullptr;
  for (std::string_view c : kCommands)
    if (c == argv[1]) return nullptr;
  return argv[1];
}

std::string CommandList() {
  std::string list;
  // The separator goes in front of a name once the list has text, which gives "simulate, play,
  // screenshot, run-scene" with no comma at either end.
  for (std::string_view c : kCommands) list += (list.empty() ? "" : ", ") + std::string(c);
  return list;
}

// Built at run time because it shows the data folder and store path in effect for this process.
std::string Footer() {
  return "\nEnvironment:\n"
         "  SIEGELINE_DATA   the data folder (now " +
         eng::DataRoot().string() +
         ")\n"
         "  SIEGELINE_STORE  the preference store play keeps progress in (now " +
         eng::PlayerPrefs::DefaultPath().string() +
         ")\n"
         "  SIEGELINE_FONT   the TrueType font of play and screenshot (default DejaVu Sans)\n"
         "Exit status: 0 done; 1 the window, the drawing or the picture failed; 2 bad arguments, an unknown or\n"
         "broken level, or broken data.\n";
}

}  // namespace

// Declares the subcommands, parses into their option structs, then runs the one that was given.
// Return codes are the process's exit status, as the footer tells the user.
int main(int argc, char** argv) {
  eng::LogToStderr();
  eng::SetLogLevel(spdlog::level::warn);
  CLI::App app{"siegeline: a side-on real-time strategy game"};
  app.set_version_flag("--version", std::string("siegeline ") + SIEGELINE_VERSION);
  // Exactly one subcommand is required, so a bare call ends in the ParseError branch below.
  app.require_subcommand(1);
  // Must stand before the add_subcommand and add_option calls: CLI11 copies these defaults when a
  // subcommand or option is created. The help then shows each field's initial value as its
  // default.
  app.option_defaults()->always_capture_default();
  app.footer(Footer());

  // Done ahead of the parse so that the message can name the word and list the commands.
  if (const char* unknown = UnknownCommand(argc, argv)) {
    std::fprintf(stderr, "siegeline: unknown command '%s' (commands: %s; try --help)\n", unknown,
                 CommandList().c_str());
    return 2;
  }

  // CLI11 keeps references to these fields and writes them during parse, so the struct has to live
  // in main rather than in a helper that returns.
  RunSceneOptions runScene;
  CLI::App* rs = app.add_subcommand("run-scene", "Load a scene headless and run it for a number of frames");
  rs->footer(Footer());
  Required(rs->add_option("name", runScene.scene, "Scene name (data/scenes/<name>.json)"));
  // Zero frames is allowed here, while screenshot starts at 1 because it needs a last frame to
  // save.
  Required(rs->add_option("--frames", runScene.frames, "Frames to run at 1/60 s"))->check(CLI::Range(0, 100000000));
  AddSeed(rs, runScene.seed);

  SimulateOptions sim;
  CLI::App* si = app.add_subcommand("simulate", "Play a whole battle headless, the computer on both sides");
  si->footer(
      "\nThe friendly side starts on the left, the enemy on the right. The difficulty's modifiers apply to the\n"
      "enemy side, as in a campaign battle (tougher enemy units, more damage to friendly units, cheaper\n"
      "enemy training, extra enemy miners).\n" +
      Footer());
  Required(si->add_option("--level", sim.level, "Level name (data/Levels/<name>.json)"));
  Required(AddSeed(si, sim.seed));
  si->add_option("--difficulty", sim.difficulty, "Modifiers of the enemy side: normal, hard or insane")
      ->check(CLI::IsMember({"normal", "hard", "insane"}));
  si->add_flag("--json", sim.json, "Print the summary as one JSON object");
  si->add_option("--max-minutes", sim.maxMinutes, "Game minutes before the battle is called a draw")
      ->check(CLI::Range(0.01, 1000.0));
  si->add_option("--data-dir", sim.dataDir,
                 "Folder whose saved progress the battle reads (prefs.sqlite); without it none is read or written");

  PlayOptions play;
  CLI::App* pl = app.add_subcommand("play", "Play in a window: the main menu, or a level's battle at once");
  pl->footer(
      "\nWithout a display there is no window to play in: run headless with screenshot or simulate, or set\n"
      "SDL_VIDEODRIVER=offscreen to play in an invisible window on purpose.\n" +
      Footer());
  pl->add_option("--level", play.level, "Level name (data/Levels/<name>.json); without it the main menu opens");
  AddSeed(pl, play.seed);
  pl->add_option("--width", play.width, "Window width")->check(CLI::Range(320, 7680));
  pl->add_option("--height", play.height, "Window height")->check(CLI::Range(180, 4320));
  pl->add_option("--store", play.store, "Preference store file (empty: $SIEGELINE_STORE, else the default)");
  pl->add_option("--font", play.fontPath, "TrueType font for texts (empty: $SIEGELINE_FONT, else DejaVu Sans)");
  pl->add_flag("--software", play.softwareRenderer, "Use the software renderer");
  pl->add_flag("--mute", play.mute, "No sound");

  ScreenshotOptions shot;
  CLI::App* sh = app.add_subcommand("screenshot", "Run a level's battle or any scene headless and save the last frame as PNG");
  sh->footer(Footer());
  CLI::Option* shotLevel = sh->add_option("--level", shot.level, "Level name (data/Levels/<name>.json)");
  CLI::Option* shotScene = sh->add_option("--scene", shot.scene, "Scene name (data/scenes/<name>.json), e.g. StartScene");
  // This refuses --level together with --scene. Giving neither passes the parser and is caught at
  // the top of ScreenshotCommand.
  shotLevel->excludes(shotScene);
  sh->add_option("--frames", shot.frames, "Frames to run at 1/60 s")->check(CLI::Range(1, 1000000));
  Required(sh->add_option("--out", shot.out, "PNG file to write"));
  AddSeed(sh, shot.seed);
  sh->add_option("--width", shot.width, "Picture width")->check(CLI::Range(320, 7680));
  sh->add_option("--height", shot.height, "Picture height")->check(CLI::Range(180, 4320));
  sh->add_option("--font", shot.fontPath, "TrueType font for texts (empty: $SIEGELINE_FONT, else DejaVu Sans)");
  // Declared outside the #ifdef because the lambda below captures it in both kinds of build;
  // without the flag it stays false.
  bool effectsScene = false;
#ifdef SIEGELINE_DEV_BUILD
  sh->add_flag("--effects", effectsScene,
               "Developer build: once the match starts, the statue turret's beam at an enemy, a lightning strike in "
               "front of the player's statue and the enemy's arrow rain (its arrows arrive from about 5 s: "
               "--frames 400)");
#endif

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "siegeline: %s (try --help)\n", e.what());
    // A fixed 2 keeps to the documented exit codes; app.exit would return CLI11's own numbers for
    // these errors.
    return 2;
  }
  // The command runs while the argument of finish is evaluated, so the world is cleared after the
  // command has returned and its code is passed on unchanged.
  auto finish = [](int rc) {
    ShutdownEngine();
    return rc;
  };
  if (rs->parsed()) return finish(RunScene(runScene));
  if (si->parsed()) return finish(SimulateCommand(sim));
  // Assigned after the parse and shared by both windowed commands. Each calls it just when it was
  // given a level, so the main menu and --scene go without it.
  play.check = shot.check = [](const std::string& level) { return game::PlayableLevelProblem(level); };
  if (pl->parsed()) {
    play.prepare = [](const std::string& level) {
      // autoStart is false here: the player closes the start-of-battle scroll. An empty level
      // opens the main menu instead.
      return level.empty() ? eng::SceneManager::LoadScene(kMainMenuScene) : PrepareBattle(level, false);
    };
    return finish(PlayCommand(play));
  }
  if (sh->parsed()) {
    // A headless picture has nobody to close the scroll, so the battle starts itself. The flag is
    // captured by value, and onStarted stays empty without it, which PrepareBattle tests before
    // calling.
    shot.prepare = [effectsScene](const std::string& level) {
      std::function<void()> onStarted;
      if (effectsScene) onStarted = [] { game::StageEffectsShowcase(); };
      return PrepareBattle(level, true, onStarted);
    };
    shot.checkScene = [](const std::string& scene) { return SceneProblem(scene); };
    // A plain scene load, without PrepareBattle's level name or start hook.
    shot.prepareScene = [](const std::string& scene) { return eng::SceneManager::LoadScene(scene); };
    return finish(ScreenshotCommand(shot));
  }
  // Not reached in normal use, since require_subcommand(1) has already rejected a command line
  // without a subcommand.
  return 2;
}
