// The content validator reads the sound list the way the audio service will, files and recipes included.
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/ReadContext.h"

namespace {
[[maybe_unused]] const bool kSounds = engine::ContentValidator::AddChecker(engine::Audio::kBankFile, [](const std::string&) {
  try {
    engine::SoundBank::Load(engine::Audio::kBankFile);
  } catch (const engine::ContentError&) {
    throw;
  } catch (const std::exception& e) {
    throw engine::ContentError(e.what());
  }
});
}  // namespace
