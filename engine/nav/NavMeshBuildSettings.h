// Parameters of a navigation-mesh bake, in world units and degrees. Defaults suit the game's arenas.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"

namespace engine {

// How walkable cells are split into regions before polygons are traced.
enum class NavMeshPartition {
  Watershed,  // best polygons on open ground; the slowest
  Monotone,   // fastest; long thin polygons
  Layers,     // keeps overlapping floors apart; fair polygons
};

struct NavMeshBuildSettings {
  ENGINE_RECORD(NavMeshBuildSettings)
  float cellSize = 0.3f;      // voxel size across the ground
  float cellHeight = 0.2f;    // voxel size upwards
  float agentRadius = 0.3f;   // the mesh keeps this far from walls and obstacles
  float agentHeight = 1.6f;   // clearance needed under ceilings
  float agentMaxClimb = 0.9f; // steps up to this height are walked over
  float agentMaxSlope = 45.f; // steeper triangles are not walkable
  int regionMinSize = 8;      // islands smaller than this many cells squared are dropped
  int regionMergeSize = 20;   // regions smaller than this many cells squared merge into neighbours
  float edgeMaxLength = 12.f; // longest polygon edge along a border
  float edgeMaxError = 1.3f;  // how far a simplified border may stray from the voxels, in cells
  int vertsPerPoly = 6;       // 3..6
  float detailSampleDistance = 6.f;  // in cells; below 0.9 no detail samples are taken
  float detailSampleMaxError = 1.f;  // in cell heights
  NavMeshPartition partition = NavMeshPartition::Watershed;

  // Empty when the settings can be baked with; otherwise what is wrong.
  std::string Validate() const;
};

}  // namespace engine
