#pragma once
// Set-up of the interface module.
namespace eng {

// Registers the interface components by type name for the data files.
void RegisterUiComponents();
// Installs the per-frame work (after the input snapshot: layout sync and pointer routing; at
// the end of the frame: layout sync and control visuals). Installs input too. Idempotent.
void InstallUi();
// Lays out the layout groups, then brings the rectangles' Transforms in line with their layout:
// all of them after a change that can move many, else the changed ones only.
void SyncUiLayout();

}  // namespace eng
