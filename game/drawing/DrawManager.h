// The drawing screen's conductor: the phases of building the monster (draw the body, rig, draw a weapon, play),
// the controls each phase shows, the phase buttons, the brush colour, blocking the panel while another covers
// it, taking over the monster kept from the last level, and the strokes drawn with the finger within the ink
// budget, handed over to the character maker (body) or the weapon maker (weapon).
#pragma once
#include <optional>
#include <string>

#include "engine/core/SceneSingleton.h"
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "game/common/BodyPart.h"
#include "game/common/DrawMode.h"
#include "game/common/GamePhase.h"
#include "game/drawing/StrokeCapture.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class Text;
}  // namespace engine
class CharacterMaker;
class DrawManager;
class DrawZoneUIController;
class RiggingManager;
class WeaponMaker;

// Class-wide drawing state: one per runtime, kept across scene reloads.
struct DrawManagerStatics {
  DrawMode currentDrawMode = DrawMode::RIGGING;
  bool lostLastGame = false;
  bool keepRigColor = false;  // developer switch: the marker tint stays after manual rigging
  bool drawModeChosen = false;  // the developer panel set the mode: the database setting no longer overrides it
};

// API
//   static get()                       the scene's draw manager, found on first use
//   static statics()                   class-wide draw mode, lost-last-game flag, keep-rig-colour switch
//   SetUpDrawZone()                    the drawing screen opens: first phase, then SetupNextPhase()
//   SetupNextPhase()                   controls and set-up of currentGamePhase (auto-rigs in FREE mode)
//   OnRigButtonPress(), OnDrawWeaponButtonPress(), CreateCharacter(), OnKeepMonsterButtonPress(),
//   OnEraseButtonPress(), OnWeaponButtonPressed(template)          the drawing screen's buttons
//   SetBrushColor(mat, colour, button), SetBrushColor(mat, button), SetBrushColorFromButton(button)
//   SetCurrentBodyPart(part), CreateDragMarker(part)               rigging buttons
//   BlockDrawPanel(), UnblockDrawPanel()
//   SetIsInsideMargins(inside)         the drawing area's pointer enter / exit
//   ResetTintFill(), ReturnInk(ink)    ink back to full; a removed stroke's ink given back
//   state(), stroke()                  the run's phase, brush and ink; the stroke in progress
//   GameIsOnDrawPhase(), GameIsOnDrawWeaponPhase()
class DrawManager : public engine::Behaviour {
  ENGINE_COMPONENT(DrawManager, engine::Behaviour)
 public:
  static constexpr float kColorZIncrement = 0.015f;
  static constexpr float kMinPointDistance = 0.0025f;
  static constexpr float kPanelTweenSeconds = 0.25f;

  static DrawManager* get();
  static DrawManagerStatics& statics();

  // What the screen's run changes: the phase, the brush, the blocking and the ink of the phase. Not read from
  // the data and not copied with the component; the stroke in progress is the stroke capture's.
  struct State {
    GamePhase currentGamePhase = GamePhase::DRAW_CHARACTER;
    GamePhase lastPhase = GamePhase::DRAW_CHARACTER;
    bool isSomethingDrawn = false;
    bool riggingPhase = false;  // manual rigging runs; no strokes meanwhile
    bool reusingPreviousCharacter = false;
    bool forceWeaponDrawing = false;
    bool analyticsSent = false;
    bool blockDrawing = false;
    bool keepButtonActivated = false;
    bool currentlyToogling = false;
    bool currentActivate = false;
    engine::Color currentSelectedColor = engine::Color::black();
    engine::MaterialPtr currentSelectedMaterial;
    engine::Ref<engine::GameObject> lastSelectedObject;
    float canvasDrawingZIncrement = 0.f;
    BodyPart currentBodyPart = BodyPart::HEAD;
    float usedInk = 0.f;
    bool isInsideMargins = false;
  };

  // --- settings (from the scene data) ---
  float drawPanelSizeOnWeapon = 950.f;
  engine::Color drawPanelColorOnWeaponDraw = engine::Color::white();
  bool setUpOnStart = true;  // open the drawing screen when the scene starts
  float strokeWidth = 0.03f;
  float tubeWidth = 0.3f;
  float drawScale = 20.f;
  float drawLineDistance = 2.2f;
  float weaponDrawOffset = 1.f;
  float vibrationInterval = 0.05f;
  float inkLimit = 200.f;
  float weaponInkLimit = 10.f;
  float inkPerNode = 2.f;
  engine::Ref<engine::GameObject> linePrefab;
  engine::MaterialPtr lineMaterial;
  engine::Ref<engine::Camera> cam;

  // --- scene references ---
  engine::MaterialPtr characterMaterial;
  engine::Ref<engine::Transform> bodyMakingContainer;
  engine::Ref<engine::Transform> modelContainer;
  engine::Ref<engine::GameObject> previewCam;
  engine::Ref<engine::GameObject> levelText;
  engine::Ref<engine::Image> drawPanelBackground;
  engine::Ref<engine::Image> dotLineImage;
  std::string straightLineSprite = "Rect";
  engine::Ref<engine::GameObject> goToRiggingButton, goToDrawWeaponButton, keepMonsterButton,
      createAndStartPlayingButton, eraseButton;
  engine::Ref<engine::GameObject> joystickInputPanel, colorsPalette, colorSelectionOutline, riggingPanel,
      instructionsPanel, vitruvianMan, drawPanel, weaponDrawPanel, premadeWeaponsPanel, maskPanel, topMask,
      markersCanvas;
  engine::Ref<engine::GameObject> bodyMarkerPrefab;  // the marker template of manual rigging
  engine::Ref<WeaponMaker> weaponMaker;
  engine::Ref<RiggingManager> riggingManager;
  engine::Ref<CharacterMaker> characterMaker;
  engine::Ref<DrawZoneUIController> drawZoneUIController;

  const State& state() const { return state_; }
  const StrokeCapture& stroke() const { return stroke_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // --- phases and buttons ---
  void SetUpDrawZone();
  void SetupNextPhase();
  void OnRigButtonPress();
  void OnDrawWeaponButtonPress();
  void CreateCharacter();
  void OnKeepMonsterButtonPress();
  void OnEraseButtonPress();
  void OnWeaponButtonPressed(engine::GameObject* selectedWeapon);
  void SetCurrentBodyPart(int part);
  void CreateDragMarker(int bodyPart);
  void BlockDrawPanel();
  void UnblockDrawPanel();
  bool GameIsOnDrawPhase() const { return state_.currentGamePhase == GamePhase::DRAW_CHARACTER; }
  bool GameIsOnDrawWeaponPhase() const { return state_.currentGamePhase == GamePhase::DRAW_WEAPON; }

  // --- brush ---
  void SetBrushColor(engine::MaterialPtr newMat, engine::Color selectedColor, engine::GameObject* overrideButton);
  void SetBrushColor(engine::MaterialPtr newMat, engine::GameObject* overrideButton);
  // A palette button's click: the material and colour it carries (the button's image colour and the
  // character material when it carries no colour-button data).
  void SetBrushColorFromButton(engine::GameObject* button);

  // --- strokes ---
  void SetIsInsideMargins(bool isInside);
  void ResetTintFill();
  // The makers' undo: a removed stroke's ink is spent no more.
  void ReturnInk(float ink) { state_.usedInk -= ink; }
  float CurrentInkLimit() const;
  engine::Vector3 GetCurrentDrawPos() const { return DrawPosAt(CurrentScreenPoint()); }
  // The finger (the first touch, else the mouse) in screen pixels, and a screen point on the drawing plane.
  engine::Vector2 CurrentScreenPoint() const;
  engine::Vector3 DrawPosAt(engine::Vector2 screen) const;
  // The drawing area of the phase (body or weapon panel) in screen pixels; none on a world-space canvas.
  std::optional<engine::Rect> DrawAreaScreenRect() const;
  // A stroke shorter than the tube it would become is wide reads as a dot, not a part: the tube's diameter
  // in stroke units.
  float MinStrokeLength() const;
  // Where a ready-made weapon appears: the weapon panel's centre on the weapon drawing plane.
  engine::Vector3 WeaponPanelWorldPosition() const;

 private:
  friend class StrokeCapture;
  State state_;
  StrokeCapture stroke_{*this};
  engine::Subscription lostLastGameLink_;
  engine::Ref<engine::GameObject> colorMarkerTarget_;

  void ApplyPhaseControls();
  void SetUpDrawCharacter();
  void SetUpDrawWeapon();
  void SetUpRigging();
  void PlacePreviewCamera(engine::GameObject* monster, float heightOffset);
  void PlaceMonsterForWeaponDrawing();
  engine::Routine PlaceReusedMonsterForWeaponDrawing();
  void SetPreviousMonsterToDrawWeapon();
  void AssignPartsOrAutoRig();
  void SetOutsideSelection(engine::MaterialPtr newMat, engine::GameObject* button);
  void ApplyBrush(engine::MaterialPtr newMat, engine::Color color, engine::GameObject* button);
  void ShowDrawingElements(bool show);
  void SendStartEvents();
};
