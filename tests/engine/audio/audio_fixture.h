/*
 * Gives the audio tests a common start and end state: engine, audio system and backend are reset
 * or replaced before each test, and both data folders point into a scratch directory. Tests write
 * files, make sources, step frames by hand and read the result from the backend's voices.
 */
#pragma once
// A fresh world with the audio system installed, a recording null backend and no data files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/render/test_support.h"

namespace audiotest {

// At this step half a second is 30 frames.
inline constexpr float kDt = 1.f / 60;

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(11, 1000.0);
    eng::AudioSystem::Reset();
    auto backend = std::make_unique<eng::NullAudioBackend>();
    // Taken before the move, which leaves the local pointer null; the installed backend keeps
    // ownership.
    backend_ = backend.get();
    eng::AudioBackend::Install(std::move(backend));
    eng::AudioMixer::SetFolder(data_.path() / "mixers");
    eng::AudioClipLibrary::SetFolder(data_.path() / "sounds");
    eng::InstallAudio();
    eng::World::Get().set_rethrowHookExceptions(true);
  }
  // Runs before data_ is destroyed, so the folders are unset while the directory still exists.
  void TearDown() override {
    eng::World::Get().Clear();
    eng::AudioSystem::Reset();
    eng::AudioMixer::SetFolder({});
    eng::AudioClipLibrary::SetFolder({});
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Frame(kDt);
  }
  // A source on a new object, not playing yet.
  static eng::AudioSource* MakeSource(float clipLength, const std::string& clipName = "Blip") {
    auto* go = eng::GameObject::Create("Speaker");
    auto* s = go->AddComponent<eng::AudioSource>();
    s->set_clip(eng::MakeAudioClip(clipName, clipLength));
    return s;
  }

  eng::NullAudioBackend* backend_ = nullptr;
  enginetest::ScratchFolder data_;
};

}  // namespace audiotest
