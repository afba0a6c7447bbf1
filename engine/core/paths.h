#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Root of the editor data: $SIEGELINE_DATA, else the data/ folder of the source tree.
std::filesystem::path DataRoot();
void SetDataRoot(const std::filesystem::path& root);

// Sorted names, without the extension, of the .json files directly in folder; none when it
// cannot be read.
std::vector<std::string> JsonFileStems(const std::filesystem::path& folder);
// The names joined by ", ", or "none" when there are none: for messages listing what there is.
std::string NameList(const std::vector<std::string>& names);

// Folder for saved user state: $XDG_DATA_HOME/siegeline, else ~/.local/share/siegeline.
std::filesystem::path UserDataDir();

}  // namespace eng
