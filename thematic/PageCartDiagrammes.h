// The diagrams page of the cartographic properties (" Diagrams"): pies,
// histograms, stars or ellipses from up to twelve numeric attributes, each
// with its colour, an optional transformation of the values, the outline
// colour and the size settings. OK writes the kind and the attributes.
#pragma once

#include "database/ArbresBase.h"
#include "platform/Controles.h"
#include "platform/PropertySheet.h"

class RepresentationSymbole;

class CPageCartDiagrammes : public CPropertyPage {
 public:
  enum Genre { kAucun = 0, kCamemberts = 1, kHistogrammes = 2, kEtoiles = 3, kEllipses = 4 };
  static constexpr int kMasqueAttributs = 0x00E;
  // The page keeps twelve attributes, however many names the record holds.
  static constexpr int kAttributsMax = 12;
  static constexpr int kCouleurNouvelle = 236;  // display-palette entry of a new attribute

  CPageCartDiagrammes();
  void LireRepresentation(RepresentationSymbole* representation);

  CListBox Liste;
  CTreeCtrlAttribut Arbre;
  int TypeDiagramme = kAucun;
  int TransformationDiagramme = 0;
  RepresentationSymbole* Representation = nullptr;
  int Relation = 0;
  int NombreAttributs = 0;
  int Attributs[kAttributsMax] = {};
  COLORREF Couleurs[kAttributsMax] = {};
  COLORREF CouleurContour = 0;

  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnPaint() override;
  afx_msg void OnGenre();
  afx_msg void OnDoubleClicArbre(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnDoubleClicListe();
  afx_msg void OnContour();
  afx_msg void OnTailles();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
  void RemplirListe(int selection);
  void Vider();
};
