// Draws known scenes offscreen (EGL through SDL's offscreen driver) and checks pixels. Skips where the
// machine cannot make a GL 3.3 context.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/tube/TubeRenderer.h"
#include "samples/showcase/RenderShowcase.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    RuntimeOptions o;
    o.headless = false;
    rt = std::make_unique<Runtime>(o);
    RendererOptions ro;
    ro.offscreen = true;
    ro.width = 270;
    ro.height = 480;
    ro.screenshotsDir = shots.path;
    renderer = Renderer::Install(*rt, ro);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
  }
  void TearDown() override { rt.reset(); }

  Camera* MakeCamera(Color background = Color(0, 0, 1, 1)) {
    GameObject* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition({0, 0, -5});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }
  MeshRenderer* MakeMesh(PrimitiveType type, MaterialPtr mat, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(Primitives::Name(type));
    go->transform()->setPosition(pos);
    go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(type);
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(mat));
    return r;
  }
  PixelImage Frame() {
    rt->Step(1.f / 60);
    return renderer->ReadPixels();
  }
  static bool Near(const Color& a, const Color& b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
  }

  TempDir shots;
  std::unique_ptr<Runtime> rt;
  Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(Offscreen, RedCubeInTheMiddleOverTheClearColour) {
  MakeCamera();
  MakeMesh(PrimitiveType::Cube, std::make_shared<Material>(ShaderKind::Unlit, Color::red()));
  PixelImage img = Frame();
  ASSERT_EQ(img.width, 270);
  ASSERT_EQ(img.height, 480);
  EXPECT_TRUE(Near(img.At(135, 240), Color::red())) << img.At(135, 240).r;
  EXPECT_TRUE(Near(img.At(5, 5), Color::blue()));
  EXPECT_TRUE(Near(img.At(265, 475), Color::blue()));
  // A unit cube 5 in front of a 60 degree camera spans 480 / (2 * tan(30) * 4.5) ~ 92 pixels: its edges.
  EXPECT_TRUE(Near(img.At(135, 240 + 40), Color::red()));
  EXPECT_TRUE(Near(img.At(135, 240 + 52), Color::blue()));
  EXPECT_TRUE(Renderer::CaptureScreenshot("cube.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "cube.png"));
  EXPECT_FALSE(Renderer::CaptureScreenshot("../escape.png"));
  EXPECT_FALSE(Renderer::CaptureScreenshot("/tmp/escape.png"));
}

TEST_F(Offscreen, LitMaterialShadesAndOutlinesTheSphere) {
  MakeCamera(Color(1, 1, 1, 1));
  auto mat = std::make_shared<Material>(ShaderKind::LitFlat, Color(0.2f, 0.8f, 0.3f));
  mat->SetFloat("_OutlineWidth", 6.f);
  MakeMesh(PrimitiveType::Sphere, mat)->transform()->setLocalScale({2, 2, 2});
  PixelImage img = Frame();
  Color mid = img.At(135, 240);
  EXPECT_GT(mid.g, mid.r + 0.2f);  // green body
  // Lit from the upper left: that side is brighter than the lower right.
  Color lit = img.At(135 - 40, 240 - 40), shade = img.At(135 + 40, 240 + 40);
  EXPECT_GT(lit.g, shade.g + 0.1f);
  // The ink outline: a dark ring at the silhouette (radius 1 at 5: tan(asin 0.2) / tan 30 * 240 ~ 85 px).
  bool dark = false;
  for (int x = 30; x < 70 && !dark; ++x) {
    Color c = img.At(x, 240);
    dark = c.r + c.g + c.b < 0.6f;
  }
  EXPECT_TRUE(dark);
}

// A capsule's ink is a silhouette all the way round, also at the side of the frame where the view is oblique:
// dark just outside both ends and both long sides, the body's colour inside.
TEST_F(Offscreen, CapsuleAtTheFramesSideIsOutlinedAllRound) {
  MakeCamera(Color(1, 1, 1, 1));
  auto mat = std::make_shared<Material>(ShaderKind::LitFlat, Color(0.2f, 0.8f, 0.3f));
  mat->SetFloat("_OutlineWidth", 6.f);
  MeshRenderer* r = MakeMesh(PrimitiveType::Capsule, mat, {-0.8f, 1.5f, 0});
  r->transform()->setLocalScale({0.4f, 0.7f, 0.4f});
  r->transform()->setLocalRotation(Quaternion::Euler(0, 0, 90));  // lying along x
  PixelImage img = Frame();
  auto dark = [&](int x0, int y0, int dx, int dy) {
    for (int i = 0; i < 80; ++i) {
      Color c = img.At(x0 + dx * i, y0 + dy * i);
      if (c.r + c.g + c.b < 0.6f) return true;
    }
    return false;
  };
  // Find the body's middle on screen: the greenest pixel along its row.
  int cx = -1, cy = -1;
  for (int y = 0; y < 480 && cx < 0; ++y)
    for (int x = 0; x < 270; ++x) {
      Color c = img.At(x, y);
      if (c.g > c.r + 0.3f && c.g > c.b + 0.2f) {
        cx = x, cy = y;
        break;
      }
    }
  ASSERT_GE(cx, 0) << "the capsule is on screen";
  // From a point inside the body outwards in the four directions, ink comes before the background.
  const int mx = cx + 20, my = cy + 8;
  ASSERT_GT(img.At(mx, my).g, img.At(mx, my).r + 0.2f);
  EXPECT_TRUE(dark(mx, my, -1, 0)) << "left end";
  EXPECT_TRUE(dark(mx, my, 1, 0)) << "right end";
  EXPECT_TRUE(dark(mx, my, 0, -1)) << "top side";
  EXPECT_TRUE(dark(mx, my, 0, 1)) << "bottom side";
}

TEST_F(Offscreen, TransparentMaterialBlendsOverWhatIsBehind) {
  MakeCamera();
  MakeMesh(PrimitiveType::Cube, std::make_shared<Material>(ShaderKind::Unlit, Color::red()))
      ->transform()->setLocalScale({4, 4, 1});
  auto glass = std::make_shared<Material>(ShaderKind::Unlit, Color(1, 1, 1, 0.5f));
  MakeMesh(PrimitiveType::Quad, glass, {0, 0, -1});
  PixelImage img = Frame();
  EXPECT_TRUE(Near(img.At(135, 240), Color(1, 0.5f, 0.5f), 0.04f)) << img.At(135, 240).g;
  glass->setColor(Color(1, 1, 1, 1));
  img = Frame();
  EXPECT_TRUE(Near(img.At(135, 240), Color::white()));
}

TEST_F(Offscreen, LineRendererTapersFromStartToEnd) {
  MakeCamera(Color::black());
  GameObject* go = GameObject::Create("Line");
  auto* line = go->AddComponent<LineRenderer>();
  line->positions = {{-2, 0, 0}, {2, 0, 0}};
  line->startWidth = 0.6f;
  line->endWidth = 0.1f;
  PixelImage img = Frame();
  auto columnHeight = [&](int x) {
    int n = 0;
    for (int y = 0; y < img.height; ++y) n += img.At(x, y).r > 0.5f;
    return n;
  };
  int nearStart = columnHeight(135 - 90), nearEnd = columnHeight(135 + 90);
  EXPECT_GT(nearStart, 2 * nearEnd);
  EXPECT_GT(nearEnd, 0);
}

TEST_F(Offscreen, TwoDimensionalShapesFillAndText) {
  MakeCamera(Color::black());
  Draw2D& d = Draw2D::Get();
  rt->Step(1.f / 60);  // the list is cleared when a frame starts: record after it, then render
  Paint half{Color::green()};
  half.fill = {FillMethod::Horizontal, 0.5f, 0};
  d.Shape(SpriteShape::Rect, Rect(20, 20, 100, 40), half);
  d.Circle({200, 400}, 30, Color::red());
  TextStyle s;
  s.size = 40;
  d.Text("HI", Rect(100, 200, 100, 60), s);
  renderer->RenderFrame();
  PixelImage img = renderer->ReadPixels();
  auto at = [&](int x, int y) { return img.At(x, img.height - 1 - y); };  // screen y is up
  EXPECT_TRUE(Near(at(40, 40), Color::green()));
  EXPECT_TRUE(Near(at(100, 40), Color::black()));  // past the half fill
  EXPECT_TRUE(Near(at(200, 400), Color::red()));
  EXPECT_TRUE(Near(at(200, 400 + 34), Color::black()));
  int white = 0, outside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color c = at(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) {
        ++white;
        if (!Rect(100, 200, 100, 60).Contains({static_cast<float>(x), static_cast<float>(y)})) ++outside;
      }
    }
  EXPECT_GT(white, 100);
  EXPECT_EQ(outside, 0);
}

// Each shape has a program of its own (and another for partial fills): every one must build and draw, and a
// left-half fill must keep the left and drop the right.
TEST_F(Offscreen, EveryShapeDrawsWholeAndHalfFilled) {
  MakeCamera(Color::black());
  Draw2D& d = Draw2D::Get();
  rt->Step(1.f / 60);
  // Three shapes a row, each whole and then half filled: cells of 40 x 40 pixels.
  const int n = static_cast<int>(SpriteShape::Count);
  auto cell = [](int i, bool half) { return Rect(5.f + (i % 3) * 90.f + (half ? 45.f : 0.f), 5.f + (i / 3) * 45.f, 40, 40); };
  for (int i = 0; i < n; ++i) {
    Paint whole{Color::green()};
    whole.cornerRadius = 6.f;
    whole.ringThickness = 8.f;
    Paint half = whole;
    half.fill = {FillMethod::Horizontal, 0.5f, 0};
    d.Shape(static_cast<SpriteShape>(i), cell(i, false), whole);
    d.Shape(static_cast<SpriteShape>(i), cell(i, true), half);
  }
  renderer->RenderFrame();
  PixelImage img = renderer->ReadPixels();
  auto green = [&](const Rect& r, float from, float to) {  // green pixels in that horizontal part of r
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x + r.width * from); x < static_cast<int>(r.x + r.width * to); ++x)
        count += img.At(x, img.height - 1 - y).g > 0.5f;
    return count;
  };
  for (int i = 0; i < n; ++i) {
    const Rect w = cell(i, false), h = cell(i, true);
    const int left = green(w, 0, 0.5f), right = green(w, 0.5f, 1), halfLeft = green(h, 0, 0.5f), halfRight = green(h, 0.5f, 1);
    EXPECT_GT(left + right, 200) << "shape " << i;
    EXPECT_NEAR(halfLeft, left, left / 10 + 10) << "shape " << i;
    EXPECT_LT(halfRight, right / 10 + 10) << "shape " << i;
  }
}

TEST_F(Offscreen, GradientMaterialRunsFromBottomToTopColour) {
  MakeCamera(Color::black());
  auto mat = std::make_shared<Material>(ShaderKind::Gradient, Color::red());
  mat->SetColor("_TopColor", Color::blue());
  MakeMesh(PrimitiveType::Cube, mat)->transform()->setLocalScale({3, 3, 1});
  PixelImage img = Frame();
  Color top = img.At(135, 240 - 60), bottom = img.At(135, 240 + 60);  // image rows run top down
  EXPECT_GT(top.b, top.r + 0.3f);
  EXPECT_GT(bottom.r, bottom.b + 0.3f);
}

TEST_F(Offscreen, RenderTextureCameraDrawsIntoItsTargetAndTheUiShowsIt) {
  MakeCamera();
  Camera* preview = GameObject::Create("Preview")->AddComponent<Camera>();
  preview->transform()->setPosition({0, 0, -5});
  preview->backgroundColor = Color::green();
  preview->targetTexture = std::make_shared<RenderTexture>(64, 64);
  PixelImage screen = Frame();
  EXPECT_TRUE(Near(screen.At(135, 240), Color::blue()));
  PixelImage tex = renderer->ReadPixels(*preview->targetTexture);
  ASSERT_EQ(tex.width, 64);
  EXPECT_TRUE(Near(tex.At(32, 32), Color::green()));
  // The preview shown in a UI rectangle, clipped by a mask to its left half.
  Draw2D& d = Draw2D::Get();
  d.PushClip(Rect(0, 0, 60, 480));
  d.Texture(preview->targetTexture->textureKey(), Rect(20, 20, 80, 80), Paint{});
  d.PopClip();
  renderer->RenderFrame();
  PixelImage img = renderer->ReadPixels();
  EXPECT_TRUE(Near(img.At(40, 480 - 60), Color::green()));
  EXPECT_TRUE(Near(img.At(80, 480 - 60), Color::blue()));  // masked away
}

TEST_F(Offscreen, ShowcaseWritesAScreenshotOfSkyGroundAndHud) {
  samples::BuildRenderShowcase();
  rt->Run(30, 1.f / 60);
  ASSERT_TRUE(Renderer::CaptureScreenshot("showcase/frame.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "showcase/frame.png"));
  PixelImage img = renderer->ReadPixels();
  Color sky = img.At(5, 5), ground = img.At(5, img.height - 140);
  EXPECT_GT(sky.b, sky.r);        // blue at the top
  EXPECT_GT(ground.g, ground.b);  // green ground
  // The bar's filled part (light blue) and its dark back are both on screen.
  int blue = 0;
  for (int x = 0; x < img.width; ++x) blue += Near(img.At(x, 82 * img.height / 960), Color::FromBytes(90, 200, 255), 0.08f);
  EXPECT_GT(blue, img.width / 6);
}

TEST_F(Offscreen, PngTexturesKeepTheirOrientationAndFramesGrabSmaller) {
  MakeCamera(Color::black());
  // A 2 x 2 picture: red on the top row, green on the bottom row.
  PixelImage pic;
  pic.width = 2;
  pic.height = 2;
  pic.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  ASSERT_TRUE(pic.WritePng(shots / "pic.png"));
  rt->Step(1.f / 60);
  Draw2D::Get().Texture(shots / "pic.png", Rect(100, 100, 60, 60), Paint{});
  renderer->RenderFrame();
  PixelImage img = renderer->ReadPixels();
  EXPECT_TRUE(Near(img.At(130, 480 - 155), Color::red(), 0.1f)) << img.At(130, 480 - 155).r;  // upper part
  EXPECT_TRUE(Near(img.At(130, 480 - 105), Color::green(), 0.1f)) << img.At(130, 480 - 105).g;  // lower part
  PixelImage gif = renderer->GrabFrame(135);
  EXPECT_EQ(gif.width, 135);
  EXPECT_EQ(gif.height, 240);
  EXPECT_TRUE(Near(gif.At(65, 240 - 75), Color::red(), 0.15f));
}

TEST_F(Offscreen, AMeshWithIndicesPastItsVerticesIsSkippedNotDrawnFromGarbage) {
  MakeCamera();
  auto* r = MakeMesh(PrimitiveType::Cube, std::make_shared<Material>(ShaderKind::Unlit, Color::red()));
  Mesh* mesh = r->GetComponent<MeshFilter>()->mesh();
  mesh->EditVertices().resize(3);  // the triangles still name 24 vertices
  LogCapture log;
  PixelImage img = Frame();
  EXPECT_TRUE(Near(img.At(135, 240), Color::blue()));
  EXPECT_TRUE(log.Contains("Mesh \"Cube\" has indices past its vertices and is not drawn"));
}
