// The tool modes of the main frame (CMainFrame::ModeOutil): what a click in
// the view does, which cursor, prompt and digitising bar show. The values
// are those the program stores and compares; ModeOutil stays an int, since
// any value is accepted (one outside 0-19 gives no prompt and the arrow).
// Defined on the ground floor because every subsystem sets or tests the
// mode (the document through its links, the editing tools, the palette
// dialogs, the screen query).
#pragma once

enum ModeOutilCode : int {
  ModeAucun = 0,                 // no tool
  ModeSelectionPoint = 1,        // select a point or centroid
  ModeSelectionArc = 2,          // select arcs and vertices
  ModeSelectionZone = 3,         // select a zone (its arcs and centroid)
  ModeSelectionRectangle = 4,    // select arcs by a rectangle
  ModeSaisiePoint = 5,           // digitise points or centroids
  ModeSaisieArc = 6,             // digitise arcs (zones) or lines (lines document)
  ModeSaisieZone = 7,            // add a zone by selecting its arcs
  ModeChoixFenetre = 8,          // choose the study window on screen
  ModePalette = 9,               // palette tool
  ModeZoomPlus = 10,             // zoom in by a click
  ModeZoomMoins = 11,            // zoom out by a click
  ModeZoomRectangle = 12,        // zoom to a dragged rectangle
  ModeDeplacementVue = 13,       // pan
  ModeAjoutSommets = 14,         // add vertices to an arc
  ModeDivisionArc = 15,          // divide an arc at a point
  ModeDeplacementSelection = 16, // move or duplicate the selection
  ModeIncrementValeur = 17,      // automatic arc value increment
  ModeRequeteEcran = 18,         // screen query
  ModeDistanceEcran = 19,        // on-screen distances
};
