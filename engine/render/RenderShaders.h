// GLSL 330 sources of the renderer's programs: instanced lit/unlit/gradient meshes with an ink outline pass and a
// per-camera uniform block, camera-facing geometry with sprite masks, the 2D shapes and text, and the background
// gradient.
#pragma once
#include <string>

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kGeometryVertex;
extern const char* const kGeometryFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;

// Shape ids shared by the 2D shader and its vertex builder (SpriteShape values, then these).
constexpr int kUiTexture = 100;
constexpr int kUiGlyph = 101;
// Mesh programs, one per variant (the #defines of MeshDefines).
enum MeshVariant { kMeshOutline, kMeshLit, kMeshLitTextured, kMeshUnlit, kMeshUnlitTextured, kMeshGradient, kMeshVertexLit,
                  kMeshSilhouette };
std::string MeshDefines(int variant);
// 2D programs: the simple shapes (rect, rounded rect, circle, ring) share one, each icon shape, textures and
// glyphs have their own; with or without a partial fill.
int UiVariant(int shapeId, bool partialFill);
std::string UiDefines(int variant);

// The uniform buffer binding of the meshes' "Frame" block.
constexpr unsigned kFrameBinding = 0;

}  // namespace engine::shaders
