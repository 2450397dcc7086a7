/*
 * Registers the bake parameters by name with the engine's field system and checks their ranges.
 * NavMeshBuilder::Build calls Validate before it derives anything, because it divides by both cell
 * sizes, and passes the returned text on in its error.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include "engine/content/Fields.h"

ENGINE_ENUM_NAMES(engine::NavMeshPartition, {"Watershed", 0}, {"Monotone", 1}, {"Layers", 2})

namespace engine {

void NavMeshBuildSettings::DeclareFields(FieldList<NavMeshBuildSettings>& f) {
  f.Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope)
      .Field("regionMinSize", &NavMeshBuildSettings::regionMinSize)
      .Field("regionMergeSize", &NavMeshBuildSettings::regionMergeSize)
      .Field("edgeMaxLength", &NavMeshBuildSettings::edgeMaxLength)
      .Field("edgeMaxError", &NavMeshBuildSettings::edgeMaxError)
      .Field("vertsPerPoly", &NavMeshBuildSettings::vertsPerPoly)
      .Field("detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance)
      .Field("detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError)
      .Field("partition", &NavMeshBuildSettings::partition);
}

// Reports the first bad value only. The float tests are negated comparisons so that NaN, for which
// every ordering comparison is false, is refused too; `cellSize <= 0.f` would let it through.
std::string NavMeshBuildSettings::Validate() const {
  if (!(cellSize > 0.f)) return "cell size must be positive";
  if (!(cellHeight > 0.f)) return "cell height must be positive";
  if (!(agentRadius >= 0.f)) return "agent radius must not be negative";
  if (!(agentHeight > 0.f)) return "agent height must be positive";
  if (!(agentMaxClimb >= 0.f)) return "max climb must not be negative";
  // 90 itself is refused: its cosine is about zero, so the builder's slope test would accept
  // almost any triangle that is not vertical.
  if (!(agentMaxSlope >= 0.f && agentMaxSlope < 90.f)) return "max slope must be in 0..90 degrees";
  if (regionMinSize < 0 || regionMergeSize < 0) return "region sizes must not be negative";
  if (!(edgeMaxLength >= 0.f) || !(edgeMaxError >= 0.f)) return "edge limits must not be negative";
  if (vertsPerPoly < 3 || vertsPerPoly > 6) return "vertices per polygon must be in 3..6";
  if (!(detailSampleDistance >= 0.f) || !(detailSampleMaxError >= 0.f)) return "detail settings must not be negative";
  return {};
}

}  // namespace engine
