// Internal to the renderer: its GL objects and the passes that use them. Needs a current GL context.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlProgramVariants.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Camera;
class Mesh;
class Draw2D;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  GLsizei indexCount = 0;
  uint64_t lastFrame = 0;
};

struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  uint64_t lastFrame = 0;
  bool rendered = false;
};

struct UiVertex {
  float pos[2], local[2], half[2], uv[2], fillUV[2];
  float color[4], outlineColor[4];
  float params[4];  // shape, radius / thickness / glyph scale, outline px, pixel scale
  float fill[4];    // method, amount, origin, clockwise
  float clip[4];
};

struct RendererGl {
  GlProgram geometry, background;
  std::unique_ptr<GlProgramVariants> meshPrograms, uiPrograms;  // keyed by shaders::MeshVariant / UiVariant
  GLuint geomVao = 0, geomVbo = 0, uiVao = 0, uiVbo = 0, emptyVao = 0;
  GLuint instanceVbo = 0, frameUbo = 0;  // per-instance mesh data; the meshes' per-camera uniform block
  GLuint whiteTexture = 0, atlasTexture = 0;
  uint64_t atlasVersion = 0;
  int atlasHeight = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<std::string, GLuint> textures;  // by path; 0: failed to load (not retried)
  std::unordered_map<uint64_t, GpuTarget> renderTargets;
  GpuTarget main;
  FrameDrawList list;
  MeshBatcher batcher;
  // Set after each frame in turn; a frame waits on the one of the frame before the last before recording, so
  // that recording a frame overlaps rasterising the previous one and no more than two frames are queued.
  std::array<GLsync, 2> fences{};
  int drawCalls = 0;       // this frame's, all passes
  int64_t triangles = 0;   // this frame's mesh triangles, all passes
  std::vector<UiVertex> uiVertices;
  uint64_t frame = 0;

  bool Init(std::string* error);
  void Destroy();
  static void EnsureTarget(GpuTarget& t, int w, int h);
  static void DestroyTarget(GpuTarget& t);
  static PixelImage Read(const GpuTarget& t);

  void RenderCamera(Camera& cam, GpuTarget& target);
  void RenderUi(const Draw2D& d, int width, int height);
  void Blit(const GpuTarget& from, int toWidth, int toHeight);
  void EvictUnused();

 private:
  GpuMesh& Upload(const Mesh& m);
  GLuint Texture(const std::string& path);
  void DrawGeometry(const GeometryDraw& g);
  void DrawBatch(const MeshBatch& b, bool outlinePass);
  void UploadAtlas();
};

}  // namespace engine
