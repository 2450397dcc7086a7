/*
 * Builds one object tree under a single root: a camera, a light, five lit primitives of which
 * three carry blob shadows, a tube through a sampled sine curve and a confetti emitter. The HUD
 * behaviour goes on the root itself, and its LateUpdate records the 2D layer afresh from the
 * current time and screen size. The other objects are parented to the root, so the returned
 * pointer is the handle to the whole scene.
 */
#include "samples/showcase/RenderShowcase.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/tube/TubeRenderer.h"

namespace samples {

using namespace engine;

namespace {

// Records the HUD every frame, scaled from a 540 x 960 layout to the screen.
class ShowcaseHud : public Behaviour {
 public:
  void LateUpdate() override {
    Draw2D& d = Draw2D::Get();
    // The scale comes from the width alone, so the layout stays 540 units wide and its height
    // varies. A 1080 x 2400 screen gives s = 2 and h = 1200; what is placed at h minus something
    // hangs from the top.
    float s = static_cast<float>(Screen::width()) / 540.f;
    float top = static_cast<float>(Screen::height());
    d.PushTransform(Transform2D::Scale({s, s}));
    float h = top / s;
    Paint back{Color(0.12f, 0.12f, 0.22f, 0.75f)};
    back.cornerRadius = 18;
    d.Shape(SpriteShape::RoundedRect, Rect(70, h - 100, 400, 36), back);
    Paint fill{Color::FromBytes(90, 200, 255)};
    // The fill is inset by 4 units on each side (74 = 70 + 4, 392 = 400 - 8), and its radius is 4
    // smaller to match.
    fill.cornerRadius = 14;
    // The sine keeps the filled share between 0.25 and 0.75, so the bar moves without ever being
    // empty or full.
    fill.fill = {FillMethod::Horizontal, 0.5f + 0.25f * std::sin(Time::time()), 0};
    d.Shape(SpriteShape::RoundedRect, Rect(74, h - 96, 392, 28), fill);
    TextStyle title;
    title.size = 56;
    title.outlineWidth = 3;
    title.outlineColor = Color::FromBytes(40, 30, 80);
    d.Text("LEVEL 007", Rect(0, h - 200, 540, 90), title);
    const SpriteShape icons[] = {SpriteShape::Coin,  SpriteShape::Key,     SpriteShape::Chest, SpriteShape::Heart,
                                 SpriteShape::Star,  SpriteShape::Shield,  SpriteShape::Lightning, SpriteShape::Pause};
    // The count must match the array above. The last icon starts at 28 + 7 * 62 = 462 and ends at
    // 516, inside the 540. The hue stops at 7/8, since 1 would be red again.
    for (int i = 0; i < 8; ++i) {
      Paint p{Color::HSVToRGB(static_cast<float>(i) / 8.f, 0.55f, 1.f)};
      p.outlineWidth = 2.5f;
      p.outlineColor = Color::FromBytes(30, 30, 50);
      d.Shape(icons[i], Rect(28.f + static_cast<float>(i) * 62.f, 30, 54, 54), p);
    }
    TextStyle small;
    small.size = 30;
    small.alignH = TextAlignH::Right;
    d.Text("1250", Rect(300, h - 60, 220, 40), small);
    d.PopTransform();
  }
};

// Makes a new material on each call, so recolouring one primitive leaves the others alone. The
// renderer is returned so that a caller can go on through gameObject() and add a shadow.
MeshRenderer* Primitive(PrimitiveType type, Color c, Vector3 pos, Vector3 scale, Transform* parent) {
  GameObject* go = GameObject::Create(Primitives::Name(type), parent);
  go->transform()->setPosition(pos);
  go->transform()->setLocalScale(scale);
  go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(type);
  auto* r = go->AddComponent<MeshRenderer>();
  r->setSharedMaterial(std::make_shared<Material>(ShaderKind::LitFlat, c));
  return r;
}

}  // namespace

GameObject* BuildRenderShowcase() {
  GameObject* root = GameObject::Create("Render Showcase");
  Transform* rt = root->transform();

  GameObject* cg = GameObject::Create("Main Camera", rt);
  cg->setTag("MainCamera");
  cg->transform()->setPosition({0, 6, -10});
  cg->transform()->LookAt(Vector3(0, 1, 0));
  auto* cam = cg->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::Gradient;
  cam->backgroundColor = Color::FromBytes(255, 236, 210);
  cam->backgroundTopColor = Color::FromBytes(140, 200, 255);

  GameObject::Create("Sun", rt)->AddComponent<Light>()->transform()->setForward(Vector3(0.45f, -0.8f, 0.4f));

  Primitive(PrimitiveType::Plane, Color::FromBytes(120, 200, 110), {0, 0, 0}, {1, 1, 1}, rt);
  Primitive(PrimitiveType::Cube, Color::FromBytes(240, 90, 80), {-2.5f, 0.5f, 0}, {1, 1, 1}, rt)
      ->gameObject()->AddComponent<BlobShadow>()->radius = 0.9f;
  Primitive(PrimitiveType::Sphere, Color::FromBytes(90, 150, 250), {0, 0.75f, 1}, {1.5f, 1.5f, 1.5f}, rt)
      ->gameObject()->AddComponent<BlobShadow>()->radius = 1.1f;
  Primitive(PrimitiveType::Capsule, Color::FromBytes(250, 200, 60), {2.5f, 1, 0}, {1, 1, 1}, rt)
      ->gameObject()->AddComponent<BlobShadow>()->radius = 0.8f;
  Primitive(PrimitiveType::Cylinder, Color::FromBytes(200, 120, 240), {1.2f, 0.5f, -2.5f}, {0.8f, 0.5f, 0.8f}, rt);

  GameObject* tg = GameObject::Create("Tube", rt);
  tg->transform()->setPosition({-1, 2.5f, -1});
  auto* tube = tg->AddComponent<TubeRenderer>();
  tube->radius = 0.15f;
  tube->smoothing = 4;
  std::vector<Vector3> pts;
  for (int i = 0; i < 12; ++i)
    pts.emplace_back(static_cast<float>(i) * 0.25f - 1.5f, std::sin(static_cast<float>(i) * 0.7f) * 0.6f, 0.f);
  tube->SetPoints(pts);
  // No MeshRenderer is added by hand: the lookup relies on the TubeRenderer having brought one, so
  // it has to come after that AddComponent.
  tg->GetComponent<MeshRenderer>()->setSharedMaterial(
      std::make_shared<Material>(ShaderKind::LitFlat, Color::FromBytes(255, 120, 200)));

  GameObject* fx = GameObject::Create("Confetti", rt);
  fx->transform()->setPosition({0, 3, 0});
  fx->transform()->setEulerAngles({-90, 0, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->startColors = {Color::red(), Color::yellow(), Color::green(), Color::blue()};
  ps->startSize = 0.25f;
  ps->startSpeed = ParticleRange(2, 5);
  ps->startLifetime = 2.f;
  ps->gravityModifier = 0.5f;
  ps->rateOverTime = 60.f;
  ps->sprite = ParticleSprite::Square;
  ps->angularVelocity = ParticleRange(-180, 180);
  ps->shapeAngle = 30.f;

  root->AddComponent<ShowcaseHud>();
  return root;
}

}  // namespace samples
