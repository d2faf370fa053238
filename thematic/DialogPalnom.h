// What the three nominal legend editors share (zones, lines, symbols): the
// list of at most 100 entries shown 28 rows at a time with the value and
// label edit fields moved onto the current row, the palette strip of the
// thematic colours, the scroll arrows, row and colour drags, the wheel,
// Cut, Copy, Paste, Sort, Load and Save in the legend palette library, the
// automatic legend from the attribute's modalities, the popup menus and the
// information line. Each editor gives its geometry, the defaults of its
// entries, its samples and its own commands (OK, Apply, right button,
// initialisation).
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/String.h"
#include "platform/ToolTipCtrl.h"
#include "thematic/EntreeLegende.h"

class CDC;
class SessionBase;

// Where an editor's regions lie (client pixels; bounds exclusive).
struct GeometrieEditeur {
  int hautListe;                       // y of the first row
  int xValeur, xLibelle;               // edit fields and texts of the rows
  int xTitreValeur, xTitreLibelle;     // column captions, at hautListe - 20
  int xFinLignes;                      // rows: 10 < x < xFinLignes
  int xGlisseMin, xGlisseMax;          // a second press here starts a row drag
  int xFlecheMin, xFlecheMax;          // scroll arrows
  int xFlecheCentre;                   // their drawing
  int xDepotLigneMin, xDepotLigneMax;  // row drops
  int xDepotCouleurMin, xDepotCouleurMax;  // palette colour drops
  int xFinRectangleGlisse;             // right edge of the row-drag outline
};

class CDialogPalnom : public CDialog {
 public:
  static constexpr int kEntrees = 100;
  static constexpr int kLignesVisibles = 28;
  static constexpr int kHauteurLigne = 20;
  static constexpr int kPageLignes = 27;
  static constexpr int kLargeur = 450;
  static constexpr int kHauteur = 720;
  static constexpr int kXPalette = 380;
  static constexpr int kPremiereCouleurTheme = 2;

  ~CDialogPalnom() override;

  // The legend.
  int NombreValeurs = 0;
  EntreeLegende Entrees[kEntrees];
  EntreeLegende Copie;  // clipboard of Copy, Cut and Paste
  CString ValeurTexte, LibelleTexte;
  int EntreeCourante = 0;
  int PremiereLigne = 0;
  int LigneGlissee = -1;   // row being dragged, -1 none
  int CouleurGlissee = -1; // display-palette entry being dragged, -1 none
  int SensTri = 1;         // 1: the next Sort is ascending
  SessionBase* Base = nullptr;
  int Relation = 1;
  int Attribut = 1;

  CMenu MenuPalette;  // 304
  CMenu MenuRampes;   // 301
  CToolTipCtrl Bulles;
  CEdit EditionValeur, EditionLibelle;

  const GeometrieEditeur& Geometrie() const { return m_geometrie; }
  int Genre() const { return m_genre; }
  // Bottom of the rows shown.
  int BasListe() const;
  // The entry under a point of the rows, or -1.
  int LigneSousPoint(CPoint point) const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;
  BOOL OnMouseWheel(UINT drapeaux, short delta, CPoint point) override;

  // Commands.
  // The edit fields into the current entry; false when the exchange refused
  // them (it said why), and the caller then acts on nothing.
  bool ValiderSaisie();
  afx_msg void ChargerPalette();
  afx_msg void SauverPalette();
  afx_msg void CouperEntree();
  afx_msg void CopierEntree();
  afx_msg void CollerEntree();
  afx_msg void TrierEntrees();
  afx_msg void CreerLegendeAuto();
  afx_msg void OnCouleurs();
  afx_msg void OnPalette();
  // Menu 301: a ramp over the entries' colours, or their order reversed.
  afx_msg void OnRampe(UINT commande);
  afx_msg void InverserLegende();
  // Menu 304 (Palette).
  afx_msg void OnMenuPalette(UINT commande);
  afx_msg void IgnorerCommande() {}
  afx_msg void OnAppliquer();

  DECLARE_MESSAGE_MAP()

 protected:
  CDialogPalnom(UINT modele, int genre, const GeometrieEditeur& geometrie, CWnd* parent);

  // Every slot and the clipboard as at construction.
  void Initialiser();
  // After a representation was read: first row, current entry, drags, sort
  // direction; the edit fields and the clipboard from entry 0 (or "valeur
  // inconnue" for an empty legend, when reinitialiserCopie).
  void ApresLecture(bool reinitialiserCopie);
  // The edit fields show the current entry.
  void MontrerCourante();
  // The fields of the current entry's slot and of the edit fields.
  void ChangerCourante(int entree);
  // Repaints: the list area, two rows, the information line.
  void RepeindreListe();
  void RepeindreLignes(int a, int b);
  void RepeindreInformation();

  // What each editor gives.
  virtual EntreeLegende EntreeDefaut() const = 0;     // construction, Auto
  virtual EntreeLegende EntreeLiberee() const = 0;    // slot freed by Cut
  virtual EntreeLegende EntreeSeuleCoupee() const = 0;
  virtual EntreeLegende CopieInitiale() const = 0;
  virtual void TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) = 0;
  virtual void TracerColonnes(CDC*) {}
  virtual void TracerInformation(CDC* dc) = 0;
  // A press the shared handler did not take (zone patterns); true if taken.
  virtual bool ClicPropre(CPoint, bool /*ligneCourante*/) { return false; }
  // The colour that a palette drop sets.
  virtual void PoserCouleur(EntreeLegende& e, COLORREF c) { e.Couleur = c; }
  // Apply: draw the edited legend into the view, then restore the record.
  virtual void Appliquer() = 0;
  // Pixel relations of the zone editor take every value of the attribute.
  virtual bool ToutesValeurs() const { return false; }
  // The repaint after the Benday and Contrast dialogs.
  virtual bool RepeindreApresBenday() const { return true; }

  void TracerFlecheHaut(CDC* dc);
  void TracerFlecheBas(CDC* dc);
  void TracerTexteInformation(CDC* dc, int x, const char* texte);
  // The thematic number of a colour: its display-palette index from entry 2,
  // minus 1, or -1 when it is not one of entries 2-102.
  static int NumeroThematique(COLORREF couleur);
  static COLORREF CouleurPalette(int entree);

 private:
  void DessinerRectangleGlisse(int y);
  void PlacerControles();
  void RelierIcones();
  void AfficherMenu(int bouton, CMenu& menu);

  int m_genre;
  GeometrieEditeur m_geometrie;
  CPoint m_dernierGlisse{0, 0};
  HICON m_icones[7] = {};
};
