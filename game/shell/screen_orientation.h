#pragma once
// How the screen may turn on a phone. The desktop backend ignores it; the game sets it once
// at start-up so a phone build keeps the battlefield in landscape.
namespace game {

enum class ScreenOrientationKind { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenOrientation {
  static inline ScreenOrientationKind orientation = ScreenOrientationKind::AutoRotation;
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;

  // Turns with the device, but only between the two landscape sides.
  static void AllowLandscapeOnly() {
    orientation = ScreenOrientationKind::AutoRotation;
    autorotateToPortrait = false;
    autorotateToPortraitUpsideDown = false;
    autorotateToLandscapeLeft = true;
    autorotateToLandscapeRight = true;
  }
  static void Reset() {
    orientation = ScreenOrientationKind::AutoRotation;
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
  }
};

}  // namespace game
