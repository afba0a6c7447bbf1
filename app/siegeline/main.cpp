// siegeline: the game's command line. Headless commands run the simulation without a window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/siegeline/battle_setup.h"
#include "app/siegeline/commands.h"
#include "app/siegeline/desktop_commands.h"
#include "app/siegeline/simulate.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  eng::LogToStderr();
  eng::SetLogLevel(spdlog::level::warn);
  CLI::App app{"siegeline: a side-on real-time strategy game"};
  app.set_version_flag("--version", std::string("siegeline ") + SIEGELINE_VERSION);
  app.require_subcommand(1);

  RunSceneOptions runScene;
  CLI::App* rs = app.add_subcommand("run-scene", "Load a scene headless and run it for a number of frames");
  rs->add_option("name", runScene.scene, "Scene name (data/scenes/<name>.json)")->required();
  rs->add_option("--frames", runScene.frames, "Frames to run at 1/60 s")->required()->check(CLI::Range(0, 100000000));
  rs->add_option("--seed", runScene.seed, "Random seed");

  SimulateOptions sim;
  CLI::App* si = app.add_subcommand("simulate", "Play a whole battle headless, the computer on both sides");
  si->add_option("--level", sim.level, "Level name (data/Levels/<name>.json)")->required();
  si->add_option("--seed", sim.seed, "Random seed")->required();
  si->add_option("--difficulty", sim.difficulty, "normal, hard or insane")
      ->check(CLI::IsMember({"normal", "hard", "insane"}));
  si->add_flag("--json", sim.json, "Print the summary as one JSON object");
  si->add_option("--max-minutes", sim.maxMinutes, "Game minutes before the battle is called a draw")
      ->check(CLI::Range(0.01, 1000.0));
  si->add_option("--data-dir", sim.dataDir, "Folder for saved progress (none is read or written without it)");

  PlayOptions play;
  CLI::App* pl = app.add_subcommand("play", "Play a level in a window");
  pl->add_option("--level", play.level, "Level name (data/Levels/<name>.json)")->required();
  pl->add_option("--seed", play.seed, "Random seed");
  pl->add_option("--width", play.width, "Window width")->check(CLI::Range(320, 7680));
  pl->add_option("--height", play.height, "Window height")->check(CLI::Range(180, 4320));
  pl->add_option("--store", play.store, "Preference store file");
  pl->add_option("--font", play.fontPath, "TrueType font for texts");
  pl->add_flag("--software", play.softwareRenderer, "Use the software renderer");
  pl->add_flag("--mute", play.mute, "No sound");

  ScreenshotOptions shot;
  CLI::App* sh = app.add_subcommand("screenshot", "Run a level headless and save the last frame as PNG");
  sh->add_option("--level", shot.level, "Level name")->required();
  sh->add_option("--frames", shot.frames, "Frames to run at 1/60 s")->check(CLI::Range(1, 1000000));
  sh->add_option("--out", shot.out, "PNG file to write")->required();
  sh->add_option("--seed", shot.seed, "Random seed");
  sh->add_option("--width", shot.width, "Picture width")->check(CLI::Range(320, 7680));
  sh->add_option("--height", shot.height, "Picture height")->check(CLI::Range(180, 4320));
  sh->add_option("--font", shot.fontPath, "TrueType font for texts");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "siegeline: %s (try --help)\n", e.what());
    return 2;
  }
  if (rs->parsed()) return RunScene(runScene);
  if (si->parsed()) return SimulateCommand(sim);
  if (pl->parsed()) {
    play.prepare = [](const std::string& level) { return PrepareBattle(level, false); };
    return PlayCommand(play);
  }
  if (sh->parsed()) {
    shot.prepare = [](const std::string& level) { return PrepareBattle(level, true); };
    return ScreenshotCommand(shot);
  }
  return 2;
}
