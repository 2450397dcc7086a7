// The content validator reads animator controllers and their clips the way the animators will.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentValidator.h"

namespace {
using engine::ContentValidator;
[[maybe_unused]] const bool kClips = ContentValidator::AddFolderChecker(
    "animators/clips/", [](const std::string& asset) { engine::AnimationClip::LoadOrThrow(asset); });
[[maybe_unused]] const bool kControllers = ContentValidator::AddFolderChecker(
    "animators/", [](const std::string& asset) { engine::AnimatorController::Validate(asset); });
}  // namespace
