// The pixel-selection window, a member of the main frame: it magnifies part
// of the raster image by 1, 2, 4 or 8 and edits its selection mask by
// colour ranges, drawing, erasing, joining and the shape operations. Every
// change it makes to the mask is recorded in its operation sequence, a
// doubly linked list with undo, redo, saving to an operation file (".opr")
// and replay.
#pragma once

#include "platform/Dialog.h"
#include "raster/BitmapMemoire.h"

#include <memory>

class CBitmap;
class CDC;
#include "raster/ImageOperation.h"

class CFenetreZoom : public CDialog {
 public:
  static constexpr int kTailleChemin = 260;
  static constexpr int kLargeurZone = 500;

  CFenetreZoom();
  ~CFenetreZoom() override;
  CFenetreZoom(const CFenetreZoom&) = delete;
  CFenetreZoom& operator=(const CFenetreZoom&) = delete;

  // --- Operation sequence (FenetreZoomSequence.cpp) ---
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
  // Back to the state of construction; the window and its bitmap are
  // destroyed.
  void Reinitialiser();
  // Forgets the drawing points.
  void OublierPoints();

  // --- The window (FenetreZoom.cpp) ---
  // Creates the window (hidden) or re-places the existing one.
  void Creer(CWnd* parent);
  // Full redraw of the image area, and redraw of a rectangle of image
  // pixels (corners in any order).
  void TracerImage();
  void TracerZone(int x0, int y0, int x1, int y1);
  // z = 1, 2, 4 or 8; the zoom rectangle's right and top follow.
  void ChoisirFacteurZoom(int z);
  void ConvertirFenetreVersImage(int x, int y, int& colonne, int& ligne) const;
  void ConvertirImageVersFenetre(int colonne, int ligne, int& x, int& y) const;
  // Shows the controls of the current mode.
  void MettreAJourControles();
  // The memory bitmap's device context (null before creation).
  CDC* Memoire() { return m_tampon.Dc(); }

  ImageOperation* Premiere = nullptr;
  ImageOperation* Courante = nullptr;
  // 1 when the sequence changed since it was last saved or cleared.
  int NonSauve = 0;
  // The image's base path, proposed as the name of a saved operation file.
  char CheminBase[kTailleChemin] = {};
  // Drawing points in window pixels, -1 when none.
  int PointDepart[2] = {-1, -1};
  int DernierPoint[2] = {-1, -1};

  int ChoixZoom = 3;
  int FacteurZoom = 8;
  // 0 RGB, 1 hue, saturation and lightness.
  int ModeCouleur = 1;
  // Mode list index: 0 colour selection, 1 shape operations, 2 drawing,
  // 3 eraser, 4 "Effacer", 5 automatic joining, 6 manual joining, 7 node
  // cutting, 8 burr removal.
  int ModeOperation = 0;
  int ChoixOperation = 0;
  char TexteTaille[8] = "1";
  // Below and above the picked level, for the first, second and third level.
  BYTE EcartMoins[3] = {1, 1, 1};
  BYTE EcartPlus[3] = {1, 1, 1};
  COLORREF CouleurChoisie = 0;
  // The image area: left edge, width, height (window pixels).
  int GaucheZone = 0;
  int LargeurZone = kLargeurZone;
  int HauteurZone = 0;
  int LargeurFenetre = 700, HauteurFenetre = 725;
  // 1: unselected pixels in their own colours; 0: black.
  int AfficherImage = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnRButtonDown(UINT drapeaux, CPoint point) override;
  void OnRButtonUp(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;
  void OnClose() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;

 private:
  void OnZoom(UINT id);
  void OnModeOperation();
  void OnChoixOperation(UINT id);
  void OnModeCouleur(UINT id);
  void OnEcart(UINT id);
  void OnEcartsInit();
  void OnSelectionner();
  void OnRejeter();
  void OnAppliquer();
  void OnBasculeImage();
  void OnMarquer();
  void OnAnnuler();
  void OnRetablir();
  void OnInitialiser();
  void OnSauver();

  int Taille() const;
  void RemplirControles();
  void SelectionnerCouleur(bool rejeter);
  // Both windows after a change of the mask.
  void RedessinerTout();
  void LibererMemoire();
  void LibererIcones();
  bool DansZone(CPoint p) const;
  bool PixelSous(CPoint p, int& colonne, int& ligne) const;
  COLORREF CouleurBloc(int colonne, int ligne) const;
  void TracerBlocs(CDC& dc, int c0, int r0, int c1, int r1, bool apercu);
  void ElargirEcarts(int colonne, int ligne);
  void Apercu(CPoint p);
  void Elastique(CPoint a, CPoint b);
  void Carre(CPoint p);
  void Gommer(CPoint p);
  void JoindreManuellement(CPoint p);
  void Recentrer(CPoint p);

  BitmapMemoire m_tampon;
  HICON m_icones[4] = {};
  // The rubber line and the square outline shown (NOT-XOR), for erasing.
  bool m_elastique = false;
  CPoint m_elastiqueFin;
  bool m_carre = false;
  CPoint m_carrePosition;
  bool m_apercu = false;
  // Set while the program fills the tolerance fields: their change
  // notifications are not the user's.
  bool m_remplissage = false;

  DECLARE_MESSAGE_MAP()
};
