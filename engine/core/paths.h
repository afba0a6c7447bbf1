#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Root of the editor data: $SIEGELINE_DATA, else the data/ folder of the source tree.
std::filesystem::path DataRoot();
void SetDataRoot(const std::filesystem::path& root);

// Folder for saved user state: $XDG_DATA_HOME/siegeline, else ~/.local/share/siegeline.
std::filesystem::path UserDataDir();

}  // namespace eng
