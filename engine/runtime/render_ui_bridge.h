#pragma once
// Connects the interface to the render module: canvases that name a render Camera (or
// world-space canvases without one, through the main camera) map points through it, and
// canvas sorting layers rank as the render module's sorting layers. InstallEngineServices
// calls it, so headless runs lay out and hit-test exactly as the window does. Calling it
// again puts the connection back (tests that swap the resolvers rely on that).
namespace eng {

void InstallRenderUiBridge();

}  // namespace eng
