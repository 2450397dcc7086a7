/*
 * Draws a camera's view into an offscreen target and manages the GL objects that takes. After
 * Init, RenderCamera builds the draw list, batches its meshes, uploads the instances, then draws
 * opaque meshes, outlines, the gradient, shadows and blended items in that order. DrawBatch gets
 * its buffers and images through two caches, Upload and Texture, which fill on first use;
 * EvictUnused later drops meshes and render targets whose frame stamp is old. The passes share
 * GL's global state, so each relies on the depth, blend and cull settings the one before it left.
 */
#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RendererGl.h"

namespace engine {

namespace {

// Needs the VAO and its vertex buffer bound first: glVertexAttribPointer records the buffer bound
// at that moment into the current VAO. Locations 0 to 3 are the per-vertex half of a mesh's
// inputs; InstanceLayout goes on from 4.
void VertexLayout() {
  const GLsizei stride = sizeof(DrawVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, color)));
}

void SetColor(GlProgram& p, const char* name, const Color& c) { glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a); }

// The meshes' "Frame" uniform block, std140.
struct FrameBlock {
  // Only a mat4 and vec4s, so std140 adds no padding and the C++ layout matches byte for byte: 40
  // floats, 160 bytes. A lone vec3 or float added here would need its padding spelled out.
  float viewProj[16];
  float lightDir[4], lightColor[4], ambient[4];
  float eye[4];          // w: orthographic
  float viewForward[4];  // w: rim strength
  float viewport[4];     // xy: pixels; z: outline scale
};

// Per-instance attributes 4 to 14 of a mesh's VAO, read from the instance buffer from instance `first` on.
void InstanceLayout(GLuint buffer, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(MeshInstance);
  // GL 3.3 has no base-instance draw call, so a batch that starts at `first` is reached by moving
  // the attribute pointers instead. This has to be redone for each batch, with the mesh's VAO
  // bound.
  const size_t base = first * sizeof(MeshInstance);
  for (GLuint i = 0; i < 11; ++i) {
    glEnableVertexAttribArray(4 + i);
    // Eleven vec4s read from the start of MeshInstance, 16 bytes apart: attribute 6 is i = 2, at
    // byte 32 of the instance. Reordering that struct's first 44 floats breaks the shader inputs.
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    // Divisor 1 advances the attribute once per instance; at the default 0 it would step with
    // every vertex.
    glVertexAttribDivisor(4 + i, 1);
  }
}

}  // namespace

// Needs a current GL context and stops at the first program that fails to build, handing `error`
// to the build that failed. The vertex arrays and textures are made only after all the programs
// here have built.
bool RendererGl::Init(std::string* error) {
  meshPrograms = std::make_unique<GlProgramVariants>(
      shaders::kMeshVertex, shaders::kMeshFragment, shaders::MeshDefines, [](GlProgram& p) {
        // GL 3.3 shaders cannot name a block's binding point themselves, so it is set on the
        // program. RenderCamera attaches frameUbo to the same point, which lets every mesh variant
        // read one block.
        glUniformBlockBinding(p.id(), glGetUniformBlockIndex(p.id(), "Frame"), shaders::kFrameBinding);
      });
  uiPrograms = std::make_unique<GlProgramVariants>(shaders::kUiVertex, shaders::kUiFragment, shaders::UiDefines);
  // The common variants now, so that a broken shader fails here; the rest on first use.
  if (!meshPrograms->Build(shaders::kMeshLit, error) || !meshPrograms->Build(shaders::kMeshVertexLit, error) ||
      !meshPrograms->Build(shaders::kMeshOutline, error) || !meshPrograms->Build(shaders::kMeshSilhouette, error) ||
      !uiPrograms->Build(shaders::UiVariant(0, false), error) ||
      !uiPrograms->Build(shaders::UiVariant(shaders::kUiGlyph, false), error))
    return false;
  glGenBuffers(1, &instanceVbo);
  glGenBuffers(1, &frameUbo);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  // Storage is sized once here, without data. RenderCamera overwrites it with glBufferSubData,
  // which cannot grow a buffer, so both sides use sizeof(FrameBlock).
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  if (!geometry.Build(shaders::kGeometryVertex, shaders::kGeometryFragment, error)) return false;
  if (!background.Build(shaders::kBackgroundVertex, shaders::kBackgroundFragment, error)) return false;

  glGenVertexArrays(1, &geomVao);
  glGenBuffers(1, &geomVbo);
  glBindVertexArray(geomVao);
  glBindBuffer(GL_ARRAY_BUFFER, geomVbo);
  VertexLayout();

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  const GLsizei stride = sizeof(UiVertex);
  struct Attr {
    int size;
    size_t offset;
  };
  // The position in this table is the attribute location, so the order must match the inputs of
  // kUiVertex. Moving a field inside UiVertex is harmless, because the offsets follow it; moving a
  // row here is not.
  const Attr attrs[] = {{2, offsetof(UiVertex, pos)},    {2, offsetof(UiVertex, local)},
                        {2, offsetof(UiVertex, half)},   {2, offsetof(UiVertex, uv)},
                        {2, offsetof(UiVertex, fillUV)}, {4, offsetof(UiVertex, color)},
                        {4, offsetof(UiVertex, outlineColor)}, {4, offsetof(UiVertex, params)},
                        {4, offsetof(UiVertex, fill)},   {4, offsetof(UiVertex, clip)}};
  for (GLuint i = 0; i < 10; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(attrs[i].offset));
  }
  // Has no attributes. The background triangle is drawn without vertex data, but a core-profile
  // context still demands a bound VAO.
  glGenVertexArrays(1, &emptyVao);
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; a texture with a single level would count as
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &atlasTexture);
  // Rows are taken as tightly packed. With the default of 4, a one-byte-per-pixel image whose
  // width is not a multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFrontFace(GL_CW);  // our front faces are clockwise (left-handed frame)
  return glGetError() == GL_NO_ERROR || true;
}

// Resets the struct to zeros, so a second call does nothing, and `rendered`, the size and the
// frame stamp start afresh.
void RendererGl::DestroyTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = GpuTarget();
}

// The context must still be current. GL ignores the name 0 in these delete calls, so objects that
// Init never got to make need no check.
void RendererGl::Destroy() {
  for (auto& [id, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes.clear();
  for (auto& [p, t] : textures)
    if (t) glDeleteTextures(1, &t);
  textures.clear();
  for (auto& [id, t] : renderTargets) DestroyTarget(t);
  renderTargets.clear();
  DestroyTarget(main);
  GLuint vaos[] = {geomVao, uiVao, emptyVao};
  glDeleteVertexArrays(3, vaos);
  GLuint bufs[] = {geomVbo, uiVbo, instanceVbo, frameUbo};
  glDeleteBuffers(4, bufs);
  for (GLsync& f : fences) {
    if (f) glDeleteSync(f);
    f = nullptr;
  }
  GLuint texs[] = {whiteTexture, atlasTexture};
  glDeleteTextures(2, texs);
}

// Makes `t` a w by h target, with each side at least 1. With the size unchanged it returns at once
// and keeps the picture; otherwise the old objects and their contents go, and lastFrame falls back
// to 0, so a stamp for EvictUnused must be set after this call. When it creates a target it leaves
// that framebuffer bound.
void RendererGl::EnsureTarget(GpuTarget& t, int w, int h) {
  w = std::max(1, w), h = std::max(1, h);
  if (t.fbo && t.width == w && t.height == h) return;
  DestroyTarget(t);
  t.width = w, t.height = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // Depth and stencil share one renderbuffer, which is why it is attached below at the combined
  // attachment point.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // New texture storage has undefined contents; clearing gives opaque black to whatever samples or
  // reads the target before a camera has drawn to it.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

PixelImage RendererGl::Read(const GpuTarget& t) {
  PixelImage img;
  // Framebuffer 0 is the window, so a target that was never created must return the empty image
  // here instead of reading the window's pixels.
  if (!t.fbo) return img;
  img.width = t.width, img.height = t.height;
  img.rgba.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  // Makes the CPU wait until the GPU has finished drawing to this target. GL returns the bottom
  // row first, hence the flip after it.
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  img.FlipVertically();
  return img;
}

// Returns the GPU copy of a mesh, sending the data again only when the mesh's version has changed.
// The reference stays valid while other meshes are added to the map, but not once EvictUnused
// erases its entry. After an upload the mesh's VAO is left bound.
GpuMesh& RendererGl::Upload(const Mesh& m) {
  GpuMesh& g = meshes[m.id()];
  g.lastFrame = frame;
  if (g.vao && g.version == m.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    VertexLayout();
    // The index buffer binding is part of the VAO, so the update path below gets it back by
    // binding the VAO. The array buffer binding is not, so that path binds it again by hand.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  const auto& v = m.vertices();
  const auto& n = m.normals();
  const auto& uv = m.uv();
  const auto& c = m.colors();
  std::vector<DrawVertex> data(v.size());
  // Normals, UVs and colours may be shorter than the positions. The gaps get an up normal, a zero
  // UV and white, so a mesh with positions only still draws.
  for (size_t i = 0; i < v.size(); ++i)
    data[i] = {v[i], i < n.size() ? n[i] : Vector3::up(), i < uv.size() ? uv[i] : Vector2(),
               i < c.size() ? c[i] : Color::white()};
  GLenum usage = m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(DrawVertex)), data.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * sizeof(uint32_t)),
               m.triangles().data(), usage);
  g.indexCount = static_cast<GLsizei>(m.triangles().size());
  // Recorded before the index check, so a broken mesh is cached with an index count of 0 and
  // warned about once per version, not in every frame.
  g.version = m.version();
  // An index past the vertices (a mesh edited in the wrong order) would read outside the buffer: draw nothing.
  for (uint32_t i : m.triangles())
    if (i >= v.size()) {
      g.indexCount = 0;
      Debug::LogWarning("Mesh \"" + m.name + "\" has indices past its vertices and is not drawn");
      break;
    }
  return g;
}

// Returns the texture name for a path, or 0 if it cannot be loaded. Paths starting with '/' are
// used as they are; others must pass IsSafeContentPath and are looked up under the content root.
GLuint RendererGl::Texture(const std::string& path) {
  auto it = textures.find(path);
  if (it != textures.end()) return it->second;
  GLuint tex = 0;
  std::string file = path;
  bool ok = !path.empty() && (path[0] == '/' || Resources::IsSafeContentPath(path));
  if (ok && path[0] != '/') file = Resources::ContentRoot() + "/" + path;
  int w = 0, h = 0, n = 0;
  // GL takes the first row as the bottom one while image files start at the top, so the rows are
  // flipped for v to point up. The setting is global to stb_image and affects later loads
  // elsewhere too.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* px = ok ? stbi_load(file.c_str(), &w, &h, &n, 4) : nullptr;
  if (px) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(px);
  } else {
    Debug::LogWarning("Texture cannot be loaded: " + path);
  }
  // Failures are stored as well, as 0, so a missing file costs one disk access and one warning
  // instead of one per draw.
  textures[path] = tex;
  return tex;
}

// Draws a range of the vertices RenderCamera has just uploaded to geomVbo. It counts on blending
// being on and on uViewProj being set in the geometry program.
void RendererGl::DrawGeometry(const GeometryDraw& g) {
  // "_Additive" materials add light (sparks, glows); the rest blend over what is behind.
  bool additive = g.material && g.material->GetFloat("_Additive") > 0.f;
  // Adds colour and keeps the target's alpha: white at alpha 0.5 over 0.4 grey gives 0.9, where
  // normal blending gives 0.7. The normal mode is put back at the end because the following draws
  // assume it.
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  geometry.Use();
  SetColor(geometry, "uColor", g.material ? g.material->color() : Color::white());
  glUniform1i(geometry.Uniform("uMask"), static_cast<int>(g.mask));
  glBindVertexArray(geomVao);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(g.first), static_cast<GLsizei>(g.count));
  ++drawCalls;
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The target must already exist. `list` and `batcher` are refilled for each camera, so everything
// is drawn before this returns. It leaves blending, culling and the scissor test off and depth
// writes on.
void RendererGl::RenderCamera(Camera& cam, GpuTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  Rect pr = cam.pixelRect();
  auto x = static_cast<GLint>(std::lround(pr.x)), y = static_cast<GLint>(std::lround(pr.y));
  auto w = static_cast<GLsizei>(std::lround(pr.width)), h = static_cast<GLsizei>(std::lround(pr.height));
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering half the
  // target would wipe the other half as well.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // Clears obey the write masks too: with depth writes off, the old depth values would survive and
  // hide new meshes.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::SolidColor: {
      const Color& c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Gradient:
      // The gradient goes in after the opaque meshes, where nothing was drawn (see below).
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
  target.rendered = true;

  DrawListBuilder::Build(cam, list);
  const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const Vector3 eye = cam.transform()->position(), fwd = cam.transform()->forward();
  // The light: the scene's, or a warm key light from the upper left.
  Vector3 lightDir = Vector3(0.45f, -0.8f, 0.4f).normalized();
  Color lightColor(1.f, 0.97f, 0.92f), ambient(0.52f, 0.55f, 0.62f);
  float rim = 0.35f;
  if (Light* l = Light::main()) {
    lightDir = l->transform()->forward();
    lightColor = l->color * l->intensity;
    ambient = l->ambientColor;
    rim = l->rimStrength;
  }
  FrameBlock fb{};
  // Copied without transposing, and uViewProj is set with GL_FALSE below, so Matrix4x4::m has to
  // be in GL's column-major order.
  std::copy(viewProj.m, viewProj.m + 16, fb.viewProj);
  auto put = [](float out[4], float x, float y, float z, float w) { out[0] = x, out[1] = y, out[2] = z, out[3] = w; };
  put(fb.lightDir, lightDir.x, lightDir.y, lightDir.z, 0.f);
  put(fb.lightColor, lightColor.r, lightColor.g, lightColor.b, 1.f);
  put(fb.ambient, ambient.r, ambient.g, ambient.b, 1.f);
  put(fb.eye, eye.x, eye.y, eye.z, cam.orthographic ? 1.f : 0.f);
  put(fb.viewForward, fwd.x, fwd.y, fwd.z, rim);
  // The outline scale follows the viewport height: 960 pixels give 1, 1920 give 2, 480 give 0.5,
  // so outlines keep their proportion to the picture.
  put(fb.viewport, static_cast<float>(w), static_cast<float>(h), static_cast<float>(h) / 960.f, 0.f);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fb, &fb);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, shaders::kFrameBinding, frameUbo);

  // Every mesh instance of this camera in one buffer: opaque batches, then the transparent draws.
  batcher.Build(list);
  const auto& instances = batcher.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Allocating again for each camera lets the driver hand out fresh storage while the GPU may
  // still be reading the previous camera's instances.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);

  glActiveTexture(GL_TEXTURE0);

  // Opaque, then the ink outlines as back-face hulls pushed out in screen space.
  glEnable(GL_DEPTH_TEST);
  // "Or equal" matters for the gradient: it lies at the far plane, the same depth the buffer was
  // cleared to, and a strict "less" would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const MeshBatch& b : batcher.opaque()) DrawBatch(b, false);
  // With front faces culled only the far side of each enlarged hull remains. The mesh itself is
  // nearer and hides it, except for the rim sticking out around the silhouette.
  glCullFace(GL_FRONT);
  for (const MeshBatch& b : batcher.opaque())
    if (b.outlined) DrawBatch(b, true);
  glCullFace(GL_BACK);

  // The background gradient at the far plane, depth-tested: only the pixels left empty are shaded, not the whole
  // frame under the ground and the crowd.
  if (cam.clearFlags == CameraClearFlags::Gradient) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    background.Use();
    SetColor(background, "uBottom", cam.backgroundColor);
    SetColor(background, "uTop", cam.backgroundTopColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
  }

  // Camera-facing geometry for the blended pass, uploaded once.
  glBindVertexArray(geomVao);
  glBindBuffer(GL_ARRAY_BUFFER, geomVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
               list.vertices.empty() ? nullptr : list.vertices.data(), GL_STREAM_DRAW);
  geometry.Use();
  // Uniforms belong to the program and persist, so setting the matrix once serves every
  // DrawGeometry call of this camera.
  glUniformMatrix4fv(geometry.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1. With the colour factors it would drop to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by opaque ones but do not hide each other, so their order in
  // `list` decides what ends up on top.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the shadows slightly towards the camera in depth, so they do not flicker against a
  // surface they lie flat on.
  glPolygonOffset(-1.f, -1.f);
  for (const auto& s : list.shadows) DrawGeometry(s);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // `index` points into a different array for each kind: the batcher's transparent batches for
  // meshes, list.geometry for the rest. Walking the two together keeps their common order.
  for (const auto& ref : list.blended) {
    if (ref.isMesh) {
      glEnable(GL_CULL_FACE);
      DrawBatch(batcher.transparent()[ref.index], false);
      glDisable(GL_CULL_FACE);
    } else {
      DrawGeometry(list.geometry[ref.index]);
    }
  }
  // Must be on again before the next depth clear, which would otherwise have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one batch, in either pass. RenderCamera must have filled instanceVbo and the Frame block
// first, and set which faces are culled.
void RendererGl::DrawBatch(const MeshBatch& b, bool outlinePass) {
  GpuMesh& g = Upload(outlinePass && b.outlineMesh ? *b.outlineMesh : *b.mesh);
  if (g.indexCount == 0 || b.count == 0) return;
  const Material& m = *b.material;
  GLuint tex = m.mainTexture.empty() ? 0 : Texture(m.mainTexture);
  int variant = outlinePass && b.silhouette ? shaders::kMeshSilhouette : shaders::kMeshOutline;
  if (!outlinePass) switch (m.shader) {
      case ShaderKind::LitFlat:
      case ShaderKind::Transparent:
        // A texture takes precedence over vertex lighting. An image that failed to load has tex 0
        // and falls back to the untextured variant, so the mesh still appears.
        variant = tex ? shaders::kMeshLitTextured : b.vertexLit ? shaders::kMeshVertexLit : shaders::kMeshLit;
        break;
      case ShaderKind::Gradient: variant = shaders::kMeshGradient; break;
      case ShaderKind::Unlit:
      case ShaderKind::Particle: variant = tex ? shaders::kMeshUnlitTextured : shaders::kMeshUnlit; break;
    }
  GlProgram* p = meshPrograms->Use(variant);
  if (!p) return;
  if (variant == shaders::kMeshGradient) {
    const Bounds& bounds = b.mesh->bounds();
    glUniform2f(p->Uniform("uGradRange"), bounds.min().y, bounds.max().y);
  }
  // A silhouette is a flat polygon facing the camera whichever way it winds.
  const Mesh::RoundShape* round = variant == shaders::kMeshSilhouette ? b.mesh->roundShape() : nullptr;
  if (round) {
    glUniform2f(p->Uniform("uShape"), round->radius, round->halfLength);
    glDisable(GL_CULL_FACE);
  }
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  glBindVertexArray(g.vao);
  // Comes after the VAO is bound because the pointers are stored in it; they would otherwise land
  // in another mesh's VAO.
  InstanceLayout(instanceVbo, b.first);
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
  ++drawCalls;
  if (round) glEnable(GL_CULL_FACE);
  // 36 indices drawn for 50 instances add 12 * 50 = 600. Widening before the multiplication avoids
  // 32-bit overflow with large crowds.
  triangles += static_cast<int64_t>(g.indexCount / 3) * static_cast<int64_t>(b.count);
}

// Stretches the target over the window's framebuffer and leaves that bound. Only colour is copied,
// since GL rejects linear filtering for depth.
void RendererGl::Blit(const GpuTarget& from, int toWidth, int toHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RendererGl::EvictUnused() {
  // Meshes not drawn for a few seconds go (destroyed meshes never come back under the same id).
  for (auto it = meshes.begin(); it != meshes.end();) {
    // A mesh last used in frame 100 goes in frame 401. If it is drawn again later, Upload simply
    // makes a new entry. Textures are not evicted.
    if (frame - it->second.lastFrame > 300) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = renderTargets.begin(); it != renderTargets.end();) {
    if (frame - it->second.lastFrame > 300) {
      DestroyTarget(it->second);
      it = renderTargets.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
