// What the view's mouse and keys ask of the digitising palettes of the main
// frame: the same operations as the palettes' own buttons (Add, close, undo
// the last point), the controls the view enables after a click, and the
// segment of the value-increment palette. The view calls only these; they
// are the palettes' own operations.
#pragma once

class CDialogSaisieTrace;

namespace palettes {

// Controls of the palettes the view reaches by id.
constexpr int kAnnuler = 1578;
constexpr int kRetablir = 1579;
constexpr int kAjouter = 1570;
constexpr int kFermer = 1580;
constexpr int kDernierPoint = 1582;
constexpr int kPremierPoint = 1583;
constexpr int kNombrePoints = 1584;
constexpr int kCle = 1636;
constexpr int kValeur = 1575;
constexpr int kAccrocher = 1586;
constexpr int kSelectionRectangle = 1021;

// The palette of the arc digitising tool: the line palette in a lines
// document, the arc palette in a zones document (null without a frame).
CDialogSaisieTrace* PaletteSommets();
// The view appended a clicked vertex: the palette's count and buttons.
void ApresPointClique();
// The view placed the point of a points document: Add enabled, the key or
// value field focused.
void PointPlace();
// The view marked the centroid of the next zone: the zone palette's Add.
void CentroidePlace();

// Add (A key, Add button): the line, the arc, the point, the zone.
void AjouterLigne();
void AjouterArc();
void AjouterPoint();
void AjouterZone();
// Closes the line or arc on its first point.
void FermerLigne();
void FermerArc();
// Removes the last digitised point (right button of the arc tool).
void AnnulerPoint();
// The zone palette selects arcs by rectangle (its second radio).
bool SelectionZoneParRectangle();
// The segment drawn for the value-increment palette (document coordinates);
// its action button is enabled.
void DefinirSegmentIncrement(double x1, double y1, double x2, double y2);

}  // namespace palettes
