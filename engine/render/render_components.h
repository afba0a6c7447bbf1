#pragma once
namespace eng {

// Registers Camera, SpriteRenderer, LineRenderer, TextMesh, ParticleSystem and Light for the
// data files.
void RegisterRenderComponents();

}  // namespace eng
