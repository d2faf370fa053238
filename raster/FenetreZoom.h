// The pixel-selection window, a member of the main frame: it magnifies part
// of the raster image and edits its selection mask. Every change it makes
// to the mask is recorded in its operation sequence, a doubly linked list
// with undo, redo, saving to an operation file (".opr") and replay.
//
// The window itself (its dialog, drawing and controls) is built on this
// sequence; until it exists its redraws do nothing.
#pragma once

#include "raster/ImageOperation.h"

class CFenetreZoom {
 public:
  static constexpr int kTailleChemin = 260;

  CFenetreZoom() = default;
  ~CFenetreZoom();
  CFenetreZoom(const CFenetreZoom&) = delete;
  CFenetreZoom& operator=(const CFenetreZoom&) = delete;

  // A new cleared operation appended after the current one (the redo tail
  // is dropped) and made current; null when it cannot be allocated.
  ImageOperation* AjouterOperation();
  // Undo: the current operation's rectangle is rebuilt from the operations
  // before it, and the previous one becomes current.
  void Annuler();
  // Redo: the operation after the current one is applied again.
  void Retablir();
  // Saves the sequence up to the current operation: 1 saved or nothing to
  // save, 0 when the user cancelled or the file could not be written.
  int EnregistrerOperations();
  // Applies every operation of a file to the image and appends it.
  void ExecuterFichier(const char* chemin);
  // The Init button of the sequence: mask cleared, operations deleted.
  void InitialiserSequence();
  // Deletes every operation; the unsaved flag is left as it is.
  void SupprimerOperations();
  // Back to the state of construction.
  void Reinitialiser();
  // Forgets the drawing points.
  void OublierPoints();

  // Full redraw of the image area, and redraw of a rectangle of image
  // pixels (corners in any order).
  void TracerImage();
  void TracerZone(int x0, int y0, int x1, int y1);

  ImageOperation* Premiere = nullptr;
  ImageOperation* Courante = nullptr;
  // 1 when the sequence changed since it was last saved or cleared.
  int NonSauve = 0;
  // The image's base path, proposed as the name of a saved operation file.
  char CheminBase[kTailleChemin] = {};
  // Drawing points in window pixels, -1 when none.
  int PointDepart[2] = {-1, -1};
  int DernierPoint[2] = {-1, -1};
};
