#pragma once
// The hand-offs between modules that do not know each other, installed for production:
//  - a control with an animation transition drives the Animator on its object;
//  - Image::SetNativeSize measures sprites in the sprite list;
//  - the Localize component fills a world text (TextMesh) as it fills a UI Text;
//  - a message from the phone side reaches the components of the object it names.
// Calling it again is harmless.
namespace eng {

void InstallModuleSeams();

}  // namespace eng
