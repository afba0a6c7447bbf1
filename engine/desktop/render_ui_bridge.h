#pragma once
// Connects the interface to the render module: canvases that name a render Camera (or
// world-space canvases without one, through the main camera) map points through it, and
// canvas sorting layers rank as the render module's sorting layers. Idempotent.
namespace eng {

void InstallRenderUiBridge();

}  // namespace eng
