// The share button of a results screen: from shown level 3 on it pops in, beats like a heart and has the GIF
// recorded; pressing it shares the GIF. It also tells the player where the GIF went.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class RenderTexture;
}  // namespace engine
namespace ZelvoGames {
class AutoLocalizedText;
}

// API
//   currentGroundDefenderCopy            destroyed when the button is disabled (optional)
//   shareButton                          the object that beats
//   maxHeartBeatSize (1.2), middleHeartBeatSize (1.1), heartPeriod (0.5 s), heartBeatPartDuration (0.01 s),
//   heartPartEase (Linear)               the beat
//   messagePanel, savedMessage           a panel shown after a share with a localised text of where the GIF
//                                        was saved: its key becomes savedKey ("{0}" the file) or failedKey
//   OnShareButtonClick()                 the press: GifSharingManager::SaveAndShareGif()
//   ShowButton()                         grows in over 0.3 s, then beats and records
//   HeartBeatAnimation(target, delay)    the beat, for ever
//   SetFPS(fps)                          the recorder's frame rate ("Setting FPS: " logged)
//   SaveToFile(texture)                  a still PNG of the texture at "/Capture.png" under the data folder
//   CustomShare()                        after 1 s: that still opened (--dev) or shared as "image/png"
//   Developer key (--dev), while shown: F saves the GIF camera's last frame and shares it
//                                     (F for frame: C adds coins in developer runs).
class ShareButtonController : public engine::Behaviour {
  ENGINE_COMPONENT(ShareButtonController, engine::Behaviour)
 public:
  static constexpr int kFirstShownLevel = 3;
  static constexpr float kShowSeconds = 0.3f;
  static constexpr const char* kCaptureFileName = "/Capture.png";

  engine::Ref<engine::GameObject> currentGroundDefenderCopy;
  engine::Ref<engine::GameObject> shareButton;
  engine::Ref<engine::GameObject> messagePanel;
  engine::Ref<ZelvoGames::AutoLocalizedText> savedMessage;
  std::string savedKey = "SHARE_SAVED";
  std::string failedKey = "SHARE_FAILED";
  float maxHeartBeatSize = 1.2f;
  float middleHeartBeatSize = 1.1f;
  float heartPeriod = 0.5f;
  float heartBeatPartDuration = 0.01f;
  engine::Ease heartPartEase = engine::Ease::Linear;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnShareButtonClick();
  void ShowButton();
  engine::Routine HeartBeatAnimation(engine::Ref<engine::GameObject> targetObject, float startDelay);
  void SetFPS(int fps);
  bool SaveToFile(const engine::RenderTexture& renderTexture);
  void CustomShare();
  static std::string CapturePath();

 private:
  void ShowSaved(const std::string& path, bool shared);
  engine::Routine CustomSharing();
  engine::Vector3 ownScale_{1, 1, 1};
  engine::RoutineHandle beat_;
  engine::Subscription shared_;
};
