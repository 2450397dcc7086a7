// The GIF sharing manager: the GIF camera films from where the player's camera is from the first frame on,
// and its developer keys do not fall on another developer key.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "game/share/GifSharingManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;

constexpr float kDt = 1.f / 60.f;

struct ShareWorld : HeadlessWorld {
  engine::Camera* main = nullptr;
  engine::Camera* gifCamera = nullptr;
  GifSharingManager* gifs = nullptr;

  explicit ShareWorld(bool dev = false) : HeadlessWorld(Options{.dev = dev}) {
    LoadEmptyScene("Share");
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    main = eye->AddComponent<engine::Camera>();
    main->fieldOfView = 40.f;
    eye->transform()->setPosition({3.f, 9.f, -4.f});
    eye->transform()->setRotation(engine::Quaternion::Euler(40.f, 15.f, 0.f));
    GameObject* root = GameObject::Create("GifSharing");
    GameObject* film = GameObject::Create("GifCamera", root->transform());
    film->transform()->setPosition({0.f, 6.f, -10.f});
    gifCamera = film->AddComponent<engine::Camera>();
    gifCamera->fieldOfView = 50.f;
    gifCamera->setEnabled(false);
    root->AddComponent<engine::GifRecorder>()->camera = gifCamera;
    gifs = root->AddComponent<GifSharingManager>();
    gifs->gifCamera = gifCamera;
    rt->Run(2, kDt);
  }
};

// Recording often starts from a tween's end, after every LateUpdate of the frame: the camera drawn at the end
// of that frame is the first frame of the GIF, so it must already look where the player's camera looks.
TEST(GifSharingManager, TheGifCameraLooksFromThePlayersCameraAsSoonAsRecordingStarts) {
  ShareWorld w;
  w.gifs->RecordGIF();
  const engine::Transform* film = w.gifCamera->transform();
  const engine::Transform* eye = w.main->transform();
  EXPECT_NEAR((film->position() - eye->position()).magnitude(), 0.f, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(film->rotation(), eye->rotation()), 0.f, 0.01f);
  EXPECT_FLOAT_EQ(w.gifCamera->fieldOfView, w.main->fieldOfView);
}

TEST(GifSharingManager, TheShareKeyIsGAndSIsLeftToSavingTheMonster) {
  const struct {
    engine::KeyCode key;
    bool shares;
  } cases[] = {{engine::KeyCode::S, false}, {engine::KeyCode::G, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    ShareWorld w(/*dev=*/true);
    w.input.Key(c.key);
    w.rt->Run(3, kDt);
    EXPECT_EQ(w.gifs->currentlySaving, c.shares) << "a share request waits for the GIF";
  }
}

}  // namespace
