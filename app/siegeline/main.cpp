// siegeline: the game's command line. Headless commands run the simulation without a window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/siegeline/commands.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  eng::SetLogLevel(spdlog::level::warn);
  CLI::App app{"siegeline: a side-on real-time strategy game"};
  app.set_version_flag("--version", std::string("siegeline ") + SIEGELINE_VERSION);
  app.require_subcommand(1);

  RunSceneOptions runScene;
  CLI::App* rs = app.add_subcommand("run-scene", "Load a scene headless and run it for a number of frames");
  rs->add_option("name", runScene.scene, "Scene name (data/scenes/<name>.json)")->required();
  rs->add_option("--frames", runScene.frames, "Frames to run at 1/60 s")->required()->check(CLI::Range(0, 100000000));
  rs->add_option("--seed", runScene.seed, "Random seed");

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
  return 2;
}
