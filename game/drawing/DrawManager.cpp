/*
 * Runs the drawing screen as a state machine: draw the body, rig it, draw a weapon, play. The
 * button handlers write state_.currentGamePhase first and then call SetupNextPhase, which resets
 * the shared controls and runs the set-up of the phase it finds there. In FREE mode the rigging
 * phase rigs the body itself and calls the next handler from inside SetupNextPhase, so that call
 * nests. A monster kept from an earlier level can enter at the weapon phase or go straight to
 * play. Work on body, skeleton and weapon is passed to characterMaker, riggingManager and
 * weaponMaker, while the brush and blocking code changes state_ without changing the phase.
 */
#include "game/drawing/DrawManager.h"

#include "engine/core/SceneSingleton.h"
#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/EnumFieldNames.h"
#include "game/common/IShopItem.h"
#include "game/common/Shown.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawZoneUIController.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IColorButton.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/IDrawnFighter.h"
#include "game/drawing/IMonsterHost.h"
#include "game/drawing/IPlayJoystick.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/RiggingManager.h"
#include "game/drawing/WeaponMaker.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"

using namespace engine;

// Each string is the name a member is known by outside the C++ code. When a member is renamed, its
// string has to stay, or scene data that uses the old name no longer finds it.
ENGINE_DEFINE_COMPONENT(DrawManager) {
  f.Field("drawPanelSizeOnWeapon", &DrawManager::drawPanelSizeOnWeapon)
      .Field("drawPanelColorOnWeaponDraw", &DrawManager::drawPanelColorOnWeaponDraw)
      .Field("setUpOnStart", &DrawManager::setUpOnStart)
      .Field("strokeWidth", &DrawManager::strokeWidth)
      .Field("tubeWidth", &DrawManager::tubeWidth)
      .Field("drawScale", &DrawManager::drawScale)
      .Field("drawLineDistance", &DrawManager::drawLineDistance)
      .Field("weaponDrawOffset", &DrawManager::weaponDrawOffset)
      .Field("vibrationInterval", &DrawManager::vibrationInterval)
      .Field("inkLimit", &DrawManager::inkLimit)
      .Field("weaponInkLimit", &DrawManager::weaponInkLimit)
      .Field("inkPerNode", &DrawManager::inkPerNode)
      .Field("linePrefab", &DrawManager::linePrefab)
      .Field("lineMaterial", &DrawManager::lineMaterial)
      .Field("cam", &DrawManager::cam)
      .Field("characterMaterial", &DrawManager::characterMaterial)
      .Field("bodyMakingContainer", &DrawManager::bodyMakingContainer)
      .Field("modelContainer", &DrawManager::modelContainer)
      .Field("previewCam", &DrawManager::previewCam)
      .Field("levelText", &DrawManager::levelText)
      .Field("drawPanelBackground", &DrawManager::drawPanelBackground)
      .Field("dotLineImage", &DrawManager::dotLineImage)
      .Field("straightLineSprite", &DrawManager::straightLineSprite)
      .Field("goToRiggingButton", &DrawManager::goToRiggingButton)
      .Field("goToDrawWeaponButton", &DrawManager::goToDrawWeaponButton)
      .Field("keepMonsterButton", &DrawManager::keepMonsterButton)
      .Field("createAndStartPlayingButton", &DrawManager::createAndStartPlayingButton)
      .Field("eraseButton", &DrawManager::eraseButton)
      .Field("joystickInputPanel", &DrawManager::joystickInputPanel)
      .Field("colorsPalette", &DrawManager::colorsPalette)
      .Field("colorSelectionOutline", &DrawManager::colorSelectionOutline)
      .Field("riggingPanel", &DrawManager::riggingPanel)
      .Field("instructionsPanel", &DrawManager::instructionsPanel)
      .Field("vitruvianMan", &DrawManager::vitruvianMan)
      .Field("drawPanel", &DrawManager::drawPanel)
      .Field("weaponDrawPanel", &DrawManager::weaponDrawPanel)
      .Field("premadeWeaponsPanel", &DrawManager::premadeWeaponsPanel)
      .Field("maskPanel", &DrawManager::maskPanel)
      .Field("topMask", &DrawManager::topMask)
      .Field("markersCanvas", &DrawManager::markersCanvas)
      .Field("bodyMarkerPrefab", &DrawManager::bodyMarkerPrefab)
      .Field("weaponMaker", &DrawManager::weaponMaker)
      .Field("riggingManager", &DrawManager::riggingManager)
      .Field("characterMaker", &DrawManager::characterMaker)
      .Field("drawZoneUIController", &DrawManager::drawZoneUIController)
      .Method("SetUpDrawZone", &DrawManager::SetUpDrawZone)
      .Method("OnRigButtonPress", &DrawManager::OnRigButtonPress)
      .Method("OnDrawWeaponButtonPress", &DrawManager::OnDrawWeaponButtonPress)
      .Method("CreateCharacter", &DrawManager::CreateCharacter)
      .Method("OnKeepMonsterButtonPress", &DrawManager::OnKeepMonsterButtonPress)
      .Method("OnEraseButtonPress", &DrawManager::OnEraseButtonPress)
      .Method("OnWeaponButtonPressed", &DrawManager::OnWeaponButtonPressed)
      .Method("SetBrushColorFromButton", &DrawManager::SetBrushColorFromButton)
      .Method("SetCurrentBodyPart", &DrawManager::SetCurrentBodyPart)
      .Method("CreateDragMarker", &DrawManager::CreateDragMarker)
      .Method("BlockDrawPanel", &DrawManager::BlockDrawPanel)
      .Method("UnblockDrawPanel", &DrawManager::UnblockDrawPanel)
      .Method("SetIsInsideMargins", &DrawManager::SetIsInsideMargins)
      .Method("ResetTintFill", &DrawManager::ResetTintFill);
}

namespace {
void SetAnimatorFlag(GameObject* monster, const char* name, bool value) {
  if (!monster) return;
  if (auto* animator = monster->GetComponentInChildren<Animator>(true)) animator->SetBool(name, value);
}

// Changes the height and keeps the width. A null object, or one whose transform is not a
// RectTransform, is left alone, so callers can pass optional references unchecked.
void SetHeight(GameObject* go, float height) {
  auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  if (rt) rt->setSizeDelta(Vector2(rt->sizeDelta().x, height));
}
}  // namespace

DrawManagerStatics& DrawManager::statics() { return Runtime::Current()->Statics<DrawManagerStatics>(); }

DrawManager* DrawManager::get() { return engine::SceneSingleton<DrawManager>::Get(true); }

void DrawManager::Awake() {
  engine::SceneSingleton<DrawManager>::Set(this);
  // The remote setting can only switch to FREE; no branch here puts RIGGING back. The statics
  // outlive the scene, so a mode reached once is still in force when the next scene's manager
  // wakes.
  if (!statics().drawModeChosen && DrawingScene::CheckRemoteSetting("Autorig_Enabled", "Yes"))
    statics().currentDrawMode = DrawMode::FREE;
  // The callback captures no instance and writes only to the statics. The subscription is held in
  // a member, which ties it to this manager.
  lostLastGameLink_ = LevelLoopLinks::get().setLostLastGame.Subscribe([](bool lost) { statics().lostLastGame = lost; });
}

void DrawManager::OnDestroy() {
  engine::SceneSingleton<DrawManager>::Clear(this);
}

void DrawManager::Start() {
  if (!cam) cam = Camera::main();
  state_.currentSelectedColor = Color::black();
  state_.currentSelectedMaterial = characterMaterial;
  // Read before SetUpDrawZone, which may turn the previous monster into the current one and tell
  // the host to forget it.
  state_.reusingPreviousCharacter = DrawingScene::PreviousMonster() != nullptr;
  if (setUpOnStart) SetUpDrawZone();
}

// ---------------------------------------------------------------- phases

void DrawManager::SetUpDrawZone() {
  ResetTintFill();
  if (drawZoneUIController) drawZoneUIController->SetupTutorialUI();
  // The weapon phase comes first only if all four tests fail: the last game was not lost, the
  // level draws a weapon but no body, and a previous monster exists. A level that draws both
  // starts with the body, and so does a weapon-only level after a defeat.
  if (statics().lostLastGame || DrawingScene::LevelDrawsCharacter() || !DrawingScene::LevelDrawsWeapon() ||
      !DrawingScene::PreviousMonster()) {
    state_.currentGamePhase = GamePhase::DRAW_CHARACTER;
  } else {
    state_.currentGamePhase = GamePhase::DRAW_WEAPON;
    state_.lastPhase = GamePhase::DRAW_WEAPON;
    // Must run before SetupNextPhase: it sets forceWeaponDrawing, by which
    // PlaceMonsterForWeaponDrawing chooses between the reused monster and a newly drawn body.
    SetPreviousMonsterToDrawWeapon();
  }
  SetupNextPhase();
}

void DrawManager::SetupNextPhase() {
  state_.lastPhase = state_.currentGamePhase;
  // FREE mode has no rigging screen of its own. The body is rigged at once and the handler for the
  // next step is called as if its button had been pressed; that handler calls SetupNextPhase again
  // for the phase it sets.
  if (statics().currentDrawMode == DrawMode::FREE && state_.currentGamePhase == GamePhase::RIGGING) {
    if (riggingManager) riggingManager->DoAutoRigging(characterMaker.get());
    // Both change the phase and set it up; the phase reached is set up once.
    if (DrawingScene::LevelDrawsWeapon())
      OnDrawWeaponButtonPress();
    else
      CreateCharacter();
    // A handler can refuse, for example CreateCharacter on level 3 without a weapon. The phase is
    // then still RIGGING, and the code goes on to show the rigging controls so that the player is
    // not left without a way forward.
    if (state_.currentGamePhase != GamePhase::RIGGING) return;
  }
  // Has to come before the switch: it hides the start, keep and erase buttons, and the set-up
  // functions below turn on those their phase needs.
  ApplyPhaseControls();
  switch (state_.currentGamePhase) {
    case GamePhase::DRAW_CHARACTER: SetUpDrawCharacter(); break;
    case GamePhase::DRAW_WEAPON: SetUpDrawWeapon(); break;
    case GamePhase::RIGGING: SetUpRigging(); break;
    case GamePhase::PLAYING:
      if (riggingManager) riggingManager->HideRiggingTutorial();
      break;
  }
}

// Puts the shared controls into the base state of the current phase, whatever was visible before.
// goToDrawWeaponButton is not among them: SetUpRigging shows it and SetUpDrawWeapon hides it.
void DrawManager::ApplyPhaseControls() {
  const GamePhase p = state_.currentGamePhase;
  const bool drawing = p == GamePhase::DRAW_CHARACTER || p == GamePhase::DRAW_WEAPON;
  SetShown(goToRiggingButton, p == GamePhase::DRAW_CHARACTER);
  SetShown(colorsPalette, drawing);
  SetShown(instructionsPanel, drawing);
  SetShown(createAndStartPlayingButton, false);
  SetShown(keepMonsterButton, false);
  SetShown(riggingPanel, p == GamePhase::RIGGING);
  SetShown(weaponDrawPanel, p == GamePhase::DRAW_WEAPON);
  SetShown(maskPanel, p == GamePhase::DRAW_WEAPON);
  SetShown(eraseButton, false);
}

// Places the camera relative to the monster's position along the world axes, not along the way the
// monster faces. With heightOffset 0.06 it ends up 0.8 forward and 0.55 + 0.06 = 0.61 above the
// monster's position. The camera's rotation is left as it is.
void DrawManager::PlacePreviewCamera(GameObject* monster, float heightOffset) {
  if (!previewCam || !monster) return;
  previewCam->SetActive(true);
  const Vector3 at = monster->transform()->position() + Vector3::forward() * 0.8f + Vector3::up() * 0.55f +
                     Vector3::up() * heightOffset;
  previewCam->transform()->setPosition(at);
}

void DrawManager::SetUpDrawCharacter() {
  // Keeping the old monster is offered only where the level itself asks for a body. A weapon-only
  // level that falls back to body drawing after a defeat shows no keep button.
  if (GameObject* previous = DrawingScene::PreviousMonster(); previous && DrawingScene::LevelDrawsCharacter()) {
    PlacePreviewCamera(previous, 0.06f);
    SetShown(keepMonsterButton, true);
  }
  SetShown(eraseButton, true);
}

void DrawManager::SetUpDrawWeapon() {
  if (riggingManager) riggingManager->HideRiggingTutorial();
  SetShown(createAndStartPlayingButton, true);
  SetShown(goToDrawWeaponButton, false);
  if (dotLineImage) dotLineImage->sprite = straightLineSprite;
  if (drawZoneUIController) drawZoneUIController->SetInstructions("DRAW_WEAPON");

  // With a threshold of 6, level 5 keeps the panel's full height and only loses topMask, while
  // level 6 gets the ready-made weapons and needs room for them, so the draw panel and the palette
  // image both take the height drawPanelSizeOnWeapon.
  if (GameManager::ShownLevel() < DrawingScene::GetIntRemoteSetting("Premade_Weapons_Start_Level", 6)) {
    SetShown(topMask, false);
  } else {
    SetShown(premadeWeaponsPanel, true);
    SetHeight(drawPanel.get(), drawPanelSizeOnWeapon);
    if (colorsPalette) {
      auto* image = colorsPalette->GetComponentInChildren<Image>(true);
      SetHeight(image ? image->gameObject() : nullptr, drawPanelSizeOnWeapon);
    }
  }
  SetShown(eraseButton, true);
  // The ink spent on the body must not count against the weapon, which has a limit of its own (by
  // default 10 instead of 200).
  ResetTintFill();
  PlaceMonsterForWeaponDrawing();
  // The body panel's image stops catching the pointer, so that it does not take input meant for
  // the weapon panel.
  if (drawPanel)
    if (auto* image = drawPanel->GetComponent<Image>()) image->raycastTarget = false;
}

// Brings the body to the spot where the weapon is drawn next to it. A reused monster goes through
// a routine with a delay; a newly drawn body is moved through its container, using the bounds
// recorded by characterMaker.
void DrawManager::PlaceMonsterForWeaponDrawing() {
  Transform* placeholder =
      drawZoneUIController ? drawZoneUIController->weaponBodyPositionPlaceholder.get() : nullptr;
  if (state_.forceWeaponDrawing) {
    StartRoutine(PlaceReusedMonsterForWeaponDrawing());
  } else if (modelContainer && placeholder && characterMaker) {
    Transform* mc = modelContainer.get();
    // Adding the distance from bounds centre to container makes the body's visual centre, not the
    // container's origin, land at the placeholder. With the container at x 1, the centre at 1.5
    // and the placeholder at 4, the container goes to 3.5 and the centre to 4. A shift of 0.1
    // backwards and 0.1 upwards along the container's own axes is added on top.
    const Vector3 target = placeholder->position() + (mc->position() - characterMaker->GetMainBounds().center) -
                           mc->forward() * 0.1f + mc->up() * 0.1f;
    // The callback runs after the tween, when the scene may already be closing. It holds Refs and
    // tests both, so a destroyed maker or placeholder just skips the bounds update.
    Ref<CharacterMaker> maker = characterMaker;
    Ref<Transform> place = placeholder;
    Tweens::Move(mc, target, kPanelTweenSeconds).OnComplete([maker, place] {
      if (maker && place) maker->DisplaceCharacterBounds(place->position());
    });
  }
  if (drawPanel)
    if (auto* image = drawPanel->GetComponent<Image>()) image->color = drawPanelColorOnWeaponDraw;
  SetShown(vitruvianMan, false);
}

// Hides the reused monster, waits half a second, sends the container to its place and lets the
// monster grow back to its old size. It works on the current monster, so
// SetPreviousMonsterToDrawWeapon must have made the kept one current beforehand.
Routine DrawManager::PlaceReusedMonsterForWeaponDrawing() {
  Ref<GameObject> monster = DrawingScene::CurrentMonster();
  if (!monster) co_return;
  // Saved now because the local scale is set to zero further down, and the growing tween needs the
  // original as its goal.
  const Vector3 scale = monster->transform()->localScale();
  monster->SetActive(false);
  co_await Wait::Seconds(0.5f);
  // Either object may have been destroyed during the wait, so both are tested again before they
  // are used.
  if (!monster || !modelContainer) co_return;
  Transform* mc = modelContainer.get();
  Vector3 colliderCenter = monster->transform()->position();
  if (auto* collider = monster->GetComponent<Collider>()) colliderCenter = collider->bounds().center;
  // Same idea as for a drawn body, with the collider's centre as the visual centre, or the
  // monster's position if it has no collider. With the container at y 1, the collider centre at
  // 1.4 and the placeholder at 3, the target is 3 - 0.4 - 0.1 = 2.5. The z offset is ignored:
  // depth is the placeholder's z minus 0.15.
  const Vector3 offset = mc->position() - colliderCenter;
  Transform* placeholder =
      drawZoneUIController ? drawZoneUIController->weaponBodyPositionPlaceholder.get() : nullptr;
  if (placeholder) {
    const Vector3 target = placeholder->position() + Vector3(offset.x, offset.y - 0.1f, -0.15f);
    Ref<CharacterMaker> maker = characterMaker;
    Ref<Transform> place = placeholder;
    Tweens::Move(mc, target, kPanelTweenSeconds).OnComplete([maker, place] {
      if (maker && place) maker->DisplaceCharacterBounds(place->position());
    });
  }
  monster->SetActive(true);
  // Set to zero in the same step as the activation, so the monster is not seen at full size before
  // the tween begins.
  monster->transform()->setLocalScale(Vector3());
  Tweens::Scale(monster->transform(), scale, kPanelTweenSeconds);
  if (drawPanel)
    if (auto* image = drawPanel->GetComponent<Image>()) image->raycastTarget = false;
}

void DrawManager::SetUpRigging() {
  // Exactly one way onward is shown: to the weapon phase if the level has one, otherwise straight
  // to play.
  const bool weapon = DrawingScene::LevelDrawsWeapon();
  if (!weapon) SetShown(createAndStartPlayingButton, true);
  if (weapon) SetShown(goToDrawWeaponButton, true);
}

// Makes the monster kept from before the host's current defender, in the place of the newly
// spawned one, and clears its victory, shooting and walking flags. forceWeaponDrawing is set even
// when there is no previous monster and the function returns early.
void DrawManager::SetPreviousMonsterToDrawWeapon() {
  state_.forceWeaponDrawing = true;
  Debug::Log("SetPreviousMonsterToDrawWeapon()");
  IMonsterHost* host = DrawingScene::Host();
  GameObject* previous = host ? host->PreviousDefender() : nullptr;
  if (!previous) return;
  SetAnimatorFlag(previous, "IsVictory", false);
  if (GameObject* fresh = host->CurrentDefender(); fresh && fresh != previous) {
    Transform* t = previous->transform();
    // The new parent comes first, because the local position copied below is relative to it. The
    // new monster is destroyed only after its parent, rotation and position have been read.
    t->SetParent(fresh->transform()->parent(), true);
    t->setRotation(fresh->transform()->rotation());
    Vector3 local = fresh->transform()->localPosition();
    local.z = -0.07f;
    t->setLocalPosition(local);
    Destroy(fresh);
  }
  host->SetCurrentDefender(previous);
  SetAnimatorFlag(previous, "IsShooting", false);
  SetAnimatorFlag(previous, "IsWalking", false);
  if (IDrawnFighter* fighter = DrawingScene::FighterOf(previous)) {
    fighter->HideHealthBar();
    // A shot still attached from the last game would otherwise stay with the monster while its new
    // weapon is drawn.
    if (fighter->GetHasWeapon() && fighter->GetCurrentProjectile()) Destroy(fighter->GetCurrentProjectile());
  }
  host->ForgetPreviousDefender();
}

// ---------------------------------------------------------------- buttons

void DrawManager::OnRigButtonPress() {
  if (state_.currentGamePhase != GamePhase::DRAW_CHARACTER) return;
  if (!state_.isSomethingDrawn || !characterMaker || characterMaker->GetMonsterParts().empty()) {
    if (drawZoneUIController) drawZoneUIController->OnNothingDrawn();  // a refused press says why
    return;
  }
  // The phase is written before the set-up, since SetupNextPhase acts on whatever phase it finds.
  state_.currentGamePhase = GamePhase::RIGGING;
  SetupNextPhase();
  // In FREE mode SetupNextPhase has already rigged the body and tried to move on, so the manual
  // rigging steps below, with the see-through body and the HUD change, do not apply.
  if (statics().currentDrawMode == DrawMode::FREE) return;
  state_.riggingPhase = true;
  IDrawingHud* hud = DrawingScene::Hud();
  if (hud) {
    hud->OnRiggingPhase();
    hud->OnCharacterDrawn();
  }
  characterMaker->MakeCharacterTransparent();
  if (hud) hud->HideTintLimitPanel();
}

// Ends manual rigging. Markers placed by the player decide which parts belong where; without any,
// the automatic rig takes over, so the monster is rigged even if the player skipped the step. Both
// branches also undo the transparency set by OnRigButtonPress.
void DrawManager::AssignPartsOrAutoRig() {
  if (!riggingManager) return;
  if (riggingManager->HasBodyMarkers()) {
    riggingManager->AssignPartsToCharacter(0);
    if (characterMaker) characterMaker->MakeCharacterOpaque(statics().keepRigColor);
  } else {
    riggingManager->DoAutoRigging(characterMaker.get());
    // The parts were made see-through for the markers: full alpha again, where the automatic rig put them.
    riggingManager->ReAssignColorAlpha(characterMaker.get());
  }
}

void DrawManager::OnDrawWeaponButtonPress() {
  if (!state_.isSomethingDrawn) return;
  state_.riggingPhase = false;
  // Must change before SetupNextPhase is called. In FREE mode this handler is itself called from
  // there, and with the phase still at RIGGING the two would call each other without end.
  state_.currentGamePhase = GamePhase::DRAW_WEAPON;
  // Only manual mode finishes its rig here; in FREE mode SetupNextPhase did it before calling this
  // handler.
  if (statics().currentDrawMode == DrawMode::RIGGING) AssignPartsOrAutoRig();
  SetupNextPhase();
}

void DrawManager::CreateCharacter() {
  // A second press while playing does nothing, so the character is not sent to the host twice.
  if (state_.currentGamePhase == GamePhase::PLAYING) return;
  WeaponMaker* wm = weaponMaker.get();
  // Level 3 cannot be started without a weapon, ready-made or drawn. The refusal comes before any
  // state changes, so the player stays in the same phase and can still make one.
  if (GameManager::ShownLevel() == 3 && !(wm && (wm->Is3DWeaponCreated() || wm->IsWeaponCreated()))) {
    if (drawZoneUIController) drawZoneUIController->OnNoWeapon();
    return;
  }
  // A level without a weapon phase comes here straight from manual rigging and gets its rig now.
  // After a drawn weapon this is skipped, since OnDrawWeaponButtonPress has already rigged a newly
  // drawn body on the way to the weapon phase.
  if (statics().currentDrawMode == DrawMode::RIGGING && !(wm && wm->IsWeaponCreated())) AssignPartsOrAutoRig();
  state_.riggingPhase = false;
  state_.currentGamePhase = GamePhase::PLAYING;
  SetupNextPhase();
  SetShown(joystickInputPanel, true);
  ResetTintFill();
  if (IPlayJoystick* joystick = DrawingScene::Joystick()) joystick->InitJoystick();
  if (IMonsterHost* host = DrawingScene::Host()) host->SendCharacter(false);
  if (drawZoneUIController) drawZoneUIController->OnCreateCharacter();
  if (wm) {
    // A ready-made weapon is only adjusted, while a drawn one still has to be attached to the arm
    // of the finished body.
    wm->AdjustCurrent3DWeapon();
    if (wm->IsWeaponCreated()) wm->AssignWeaponToArm(characterMaker.get());
  }
}

void DrawManager::OnKeepMonsterButtonPress() {
  if (state_.currentGamePhase != GamePhase::DRAW_CHARACTER) return;
  GameObject* previous = DrawingScene::PreviousMonster();
  IDrawnFighter* oldFighter = DrawingScene::FighterOf(previous);
  // A kept monster without a weapon cannot go straight to play on a level that draws one: it is
  // taken over as the current monster and continues in the weapon phase. One that already has a
  // weapon skips drawing altogether.
  if (DrawingScene::LevelDrawsWeapon() && !(oldFighter && oldFighter->GetHasWeapon())) {
    SetPreviousMonsterToDrawWeapon();
    state_.currentGamePhase = GamePhase::DRAW_WEAPON;
    SetupNextPhase();
    return;
  }
  if (DrawingScene::SendAnalyticsEvents()) OnEraseButtonPress();
  state_.currentGamePhase = GamePhase::PLAYING;
  SetupNextPhase();
  SetShown(previewCam, false);
  SetShown(joystickInputPanel, true);
  // True marks the kept monster; CreateCharacter passes false for a newly made one.
  if (IMonsterHost* host = DrawingScene::Host()) host->SendCharacter(true);
  if (drawZoneUIController) drawZoneUIController->OnCharacterKeep();
  if (IPlayJoystick* joystick = DrawingScene::Joystick()) joystick->InitJoystick();
}

void DrawManager::OnEraseButtonPress() {
  // The body is erased only while it is being drawn. In the weapon phase the same button removes
  // the weapon and leaves the finished body alone.
  if (state_.currentGamePhase == GamePhase::DRAW_CHARACTER && characterMaker) characterMaker->EraseCharacter();
  state_.isSomethingDrawn = false;
  ResetTintFill();
  if (weaponMaker) weaponMaker->DestroyCurrentWeapon();
}

void DrawManager::OnWeaponButtonPressed(GameObject* selectedWeapon) {
  if (IDrawingHud* hud = DrawingScene::Hud(); hud && hud->IsDrawZoneMovedAway()) return;
  // A shop button stands for its template, and only once it is unlocked.
  if (auto* item = selectedWeapon ? selectedWeapon->GetComponent<IShopItem>() : nullptr) {
    if (item->IsItemLocked()) return;
    selectedWeapon = item->ItemTemplate();
  }
  if (!weaponMaker || !selectedWeapon) return;
  weaponMaker->Instantiate3DWeapon(selectedWeapon, WeaponPanelWorldPosition());
  // A ready-made weapon counts as a drawing, so the next change of colour moves the drawing depth
  // just as it does after a stroke.
  state_.isSomethingDrawn = true;
}

Vector3 DrawManager::WeaponPanelWorldPosition() const {
  if (!weaponDrawPanel) return Vector3();
  Vector3 at = weaponDrawPanel->transform()->position();
  if (auto* rect = dynamic_cast<RectTransform*>(weaponDrawPanel->transform())) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the panel's centre wherever its
    // pivot is. Corners (100, 200) and (700, 800) give (400, 500).
    const auto corners = rect->GetWorldCorners();
    at = (corners[0] + corners[2]) * 0.5f;
  }
  Canvas* canvas = weaponDrawPanel->GetComponentInParent<Canvas>(true);
  // On a world-space canvas the point is already a world position and needs no conversion.
  // Otherwise the depth comes from the settings: with the defaults and two colour changes it is
  // 2.2 - 1 - 0.03 = 1.17 from the camera.
  if (!canvas || canvas->renderMode == Canvas::RenderMode::WorldSpace || !cam) return at;
  // An overlay panel's position is in screen pixels: the weapon goes where the weapon strokes are drawn.
  return cam->ScreenToWorldPoint(Vector3(at.x, at.y, drawLineDistance - weaponDrawOffset - state_.canvasDrawingZIncrement));
}

// The number is cast without a range check, so the button has to pass a valid BodyPart value. The
// panel background takes the colour of the button the event system has selected.
void DrawManager::SetCurrentBodyPart(int part) {
  state_.currentBodyPart = static_cast<BodyPart>(part);
  EventSystem* es = EventSystem::current();
  GameObject* pressed = es ? es->currentSelectedGameObject() : nullptr;
  if (drawPanelBackground && pressed)
    if (auto* image = pressed->GetComponent<Image>()) drawPanelBackground->color = image->color;
}

void DrawManager::CreateDragMarker(int bodyPart) {
  if (riggingManager) riggingManager->CreateDragMarker(bodyPart, markersCanvas ? markersCanvas->transform() : nullptr);
}

// ---------------------------------------------------------------- brush colour

namespace {
// A palette button: a shop colour button, or a plain button whose image gives the colour.
bool IsColorButton(GameObject* go) { return go && (go->GetComponent<IColorButton>() || go->GetComponent<Button>()); }

// The button's own paint colour wins if it asks for that, then its image colour, then black. The
// button must not be null; both callers test it first.
Color PaintColorOf(GameObject* button) {
  if (auto* cb = button->GetComponent<IColorButton>(); cb && cb->GetUsePaintColor()) return cb->GetPaintColor();
  if (auto* image = button->GetComponent<Image>()) return image->color;
  return Color::black();
}
}  // namespace

// Colour and material are stored side by side; the colour is not written into the material here.
// The outline moves onto the chosen button.
void DrawManager::ApplyBrush(MaterialPtr newMat, Color color, GameObject* button) {
  state_.currentSelectedColor = color;
  state_.currentSelectedMaterial = std::move(newMat);
  if (colorSelectionOutline && button) colorSelectionOutline->transform()->setPosition(button->transform()->position());
}

void DrawManager::SetBrushColor(MaterialPtr newMat, Color selectedColor, GameObject* overrideButton) {
  EventSystem* es = EventSystem::current();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (IsColorButton(selected)) {
    // Paint of a new colour moves 0.015 nearer to the camera, so it does not share a plane with
    // what is already there; three changes add up to 0.045. Pressing the same button again, or
    // choosing before anything is drawn, adds nothing.
    if (state_.isSomethingDrawn && state_.lastSelectedObject.get() != selected) state_.canvasDrawingZIncrement += kColorZIncrement;
    state_.lastSelectedObject = selected;
    ApplyBrush(std::move(newMat), selectedColor, selected);
    return;
  }
  Debug::LogWarning("(Zelvo) GO Is Null On SetBrushColor(Material newMat, Color selectedColor)");
  // Without a selected palette button the override button supplies the colour through
  // PaintColorOf, and selectedColor is not used.
  if (overrideButton) SetOutsideSelection(std::move(newMat), overrideButton);
}

void DrawManager::SetBrushColor(MaterialPtr newMat, GameObject* overrideButton) {
  EventSystem* es = EventSystem::current();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  // Unlike the overload with a colour, this one also needs a material before it accepts the
  // override button; without both, the brush stays as it was.
  if (!IsColorButton(selected)) {
    if (overrideButton && newMat) SetOutsideSelection(std::move(newMat), overrideButton);
    return;
  }
  if (state_.isSomethingDrawn && state_.lastSelectedObject.get() != selected) state_.canvasDrawingZIncrement += kColorZIncrement;
  state_.lastSelectedObject = selected;
  Color c = Color::black();
  if (auto* image = selected->GetComponent<Image>()) c = image->color;
  ApplyBrush(std::move(newMat), c, selected);
}

void DrawManager::SetOutsideSelection(MaterialPtr newMat, GameObject* button) {
  // There is no comparison with the last button here, so each such choice adds a depth step once
  // something is drawn.
  if (state_.isSomethingDrawn) state_.canvasDrawingZIncrement += kColorZIncrement;
  ApplyBrush(std::move(newMat), PaintColorOf(button), button);
}

void DrawManager::SetBrushColorFromButton(GameObject* button) {
  if (!button) return;
  if (auto* item = button->GetComponent<IShopItem>(); item && item->IsItemLocked()) return;
  const Color paint = PaintColorOf(button);
  MaterialPtr mat;
  if (auto* cb = button->GetComponent<IColorButton>()) mat = cb->GetBrushMaterial();
  if (!mat) {
    // No material of its own: the character material in the button's colour.
    mat = characterMaterial ? std::make_shared<Material>(*characterMaterial)
                            : std::make_shared<Material>(ShaderKind::LitFlat);
    // The colour goes into a new material or a copy. Setting it on characterMaterial itself would
    // recolour whatever else uses that material.
    mat->setColor(paint);
  }
  // The button is passed along as a fallback for when the event system has no palette button
  // selected.
  SetBrushColor(mat, paint, button);
}

// ---------------------------------------------------------------- blocking

void DrawManager::BlockDrawPanel() {
  state_.blockDrawing = true;
  ShowDrawingElements(false);
  // Hidden only if it was showing, and remembered, so that UnblockDrawPanel does not bring up a
  // keep button the phase never offered.
  if (keepMonsterButton && keepMonsterButton->activeSelf()) {
    keepMonsterButton->SetActive(false);
    state_.keepButtonActivated = true;
  }
}

void DrawManager::UnblockDrawPanel() {
  state_.blockDrawing = false;
  ShowDrawingElements(true);
  if (state_.keepButtonActivated) SetShown(keepMonsterButton, true);
}

void DrawManager::ShowDrawingElements(bool show) {
  // The controller's show and hide calls at the end run while this flag is set. If one of them
  // leads back here, the nested call is dropped, not queued, and the outer one finishes with its
  // own value.
  if (state_.currentlyToogling) return;
  state_.currentlyToogling = true;
  state_.currentActivate = show;
  if (weaponMaker) {
    if (GameObject* w = weaponMaker->GetCurrent3DWeapon()) w->SetActive(show);
    if (GameObject* w = weaponMaker->GetCurrentDrawnWeapon()) w->SetActive(show);
  }
  if (characterMaker)
    for (MonsterBodyPart* part : characterMaker->GetMonsterParts()) part->gameObject()->SetActive(show);
  // The reused monster is not among characterMaker's parts, so the current monster and its ground
  // version are switched separately.
  if (GameObject* monster = DrawingScene::CurrentMonster()) monster->SetActive(show);
  if (GameObject* ground = DrawingScene::CurrentGroundMonster()) ground->SetActive(show);
  if (drawZoneUIController) {
    if (show)
      drawZoneUIController->OnPanelShow();
    else
      drawZoneUIController->OnPanelHide();
  }
  state_.currentlyToogling = false;
}
