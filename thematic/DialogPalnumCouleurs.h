// The numeric colour palette editor ("Display numerical attribute"): the
// value range mapped onto the colours of a pixel, zone or symbol relation
// coloured by a numeric attribute, the stretch of that mapping, a fill
// pattern and a table of up to 256 colours. The table is shown as a
// vertical bar (entry i on row bar bottom - i) with the attribute's
// histogram against it, beside the 100 patterns and the display palette's
// working range. The user builds the table from a ramp, from a run of
// display-palette entries dropped on the bar's ends, by stretching the bar
// with the mouse, by recolouring a class (right button) or by a
// classification; OK writes it into the record it was read from, Apply
// draws the relation with it and puts the record back as it was, Cancel
// writes nothing.
//
//   CDialogPalnumCouleurs editeur(this);
//   editeur.LireRepresentationZone(representation);  // or Pixel, Symbole
//   editeur.DoModal();  // OK has written the palette
//
// The readers find the relation by the record's NomRelation in its base
// and take the attribute from Attribut (zones, pixels) or AttributForme
// (symbols).
#pragma once

#include "platform/Couleur.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/ToolTipCtrl.h"
#include "thematic/Rampes.h"

#include <vector>

class CDC;
class RepresentationPixel;
class RepresentationSymbole;
class RepresentationZone;
class SessionBase;

class CDialogPalnumCouleurs : public CDialog {
 public:
  static constexpr int kEntrees = rampes::kTaille;
  static constexpr int kLargeurBarre = 40;
  static constexpr int kPasGrille = 11;
  static constexpr int kHauteurGrille = 550;
  enum Etirements { kLineaire = 0, kLogarithmique = 1, kRacine = 2, kRepartition = 3 };

  explicit CDialogPalnumCouleurs(CWnd* parent = nullptr);
  ~CDialogPalnumCouleurs() override;

  void LireRepresentationZone(RepresentationZone* representation);
  void LireRepresentationPixel(RepresentationPixel* representation);
  void LireRepresentationSymbole(RepresentationSymbole* representation);

  CMenu MenuPalette;         // 304
  CMenu MenuRampes;          // 301
  CMenu MenuClassification;  // 307
  double Minimum = 0.0;
  double Maximum = 0.0;
  int Etirement = kLineaire;
  RepresentationZone* Zone = nullptr;
  RepresentationPixel* Pixel = nullptr;
  RepresentationSymbole* Symbole = nullptr;
  SessionBase* Base = nullptr;
  int Relation = 0;
  int Attribut = 0;
  int PremiereEntreePalette = 2;   // display-palette entries of a palette ramp
  int DerniereEntreePalette = 101;
  int GenreRampe = rampes::kBleuRouge;
  int IndexSaisi = -1;  // table index grabbed on the bar, -1 none
  int Trame = 1;
  int NombreCouleurs = kEntrees;  // meaningful table entries: 255 or 256
  int XBarre = 150, BasBarre = 560;
  int XGrille = 400, HautGrille = 100;
  int Histogramme[kEntrees] = {};
  COLORREF Couleurs[kEntrees] = {};
  COLORREF CouleursEtirees[kEntrees] = {};

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnRButtonDown(UINT drapeaux, CPoint point) override;

  // Buttons.
  afx_msg void CalculerMinMaxAuto();
  afx_msg void AfficherHistogramme();
  afx_msg void ChoisirEtirement();
  afx_msg void AfficherMenuRampes();
  afx_msg void AfficherMenuClassification();
  afx_msg void AfficherMenuPalette();
  afx_msg void ChargerPalette();
  afx_msg void SauverPalette();
  afx_msg void Appliquer();

  // The table.
  void CalculerRampe(int genre);
  void InverserRampe();
  void CalculerRampePalette();
  // The colour at row saisi moves to row relache; the part below is
  // resampled onto the rows below, the part above onto the rows above.
  void EtirerTable(int saisi, int relache);
  void ModifierClasse(CPoint point);
  // Commands of menus 301, 307 and 304.
  afx_msg void OnRampe(UINT commande);
  afx_msg void OnInverser();
  afx_msg void ClasserIntervallesEgaux5();
  afx_msg void ClasserIntervallesEgaux7();
  afx_msg void ClasserQuantiles3();
  afx_msg void ClasserQuantiles4();
  afx_msg void ClasserQuantiles5();
  afx_msg void ClasserSeuilsNaturels3();
  afx_msg void ClasserSeuilsNaturels4();
  afx_msg void ClasserSeuilsNaturels5();
  afx_msg void ClasserMoyennesEmboitees4();
  afx_msg void ClasserMoyennesEmboitees8();
  afx_msg void OnModifierPalette();
  afx_msg void OnBenday();
  afx_msg void OnContraste();
  afx_msg void OnDegrade();
  afx_msg void OnPaletteStandard(UINT commande);
  afx_msg void IgnorerCommande() {}

  // Whether the relation is a mosaic (types 5, 15, 25).
  bool RelationPixels() const;

  DECLARE_MESSAGE_MAP()

 private:
  void Initialiser(int premiere, int derniere);
  // The numeric legend fields zones and pixels share, read and written.
  template <class R>
  void LireDegrade(const R& r);
  template <class R>
  void EcrireDegrade(R& r) const;
  // The legend fields of a symbol representation, written.
  void EcrireSymbole(RepresentationSymbole& r) const;
  void PlacerControles();
  bool HistogrammeLineaire(double minimum, double maximum, int transformation);
  void RepeindreHistogramme();
  void RepeindreBarre();
  void TracerBarre(CDC* dc, const COLORREF* table);
  void LigneSaisie(int y);
  void Etirer(int saisi, int relache);  // into CouleursEtirees
  bool BornesValides();
  // Sorted values of the attribute (quantiles, natural breaks); empty when
  // the relation has no objects.
  bool LireValeurs(std::vector<float>& valeurs);
  template <class F>
  void Classer(F classer);
  // Runs a palette dialog or loader on the working range of the relation.
  template <class Action>
  void SurPlage(Action action);

  CToolTipCtrl m_bulles;
  HICON m_icones[2] = {};
  CPoint m_dernier{0, 0};
  int m_ligneSaisie = -1;  // y of the XOR line drawn, -1 none
};
