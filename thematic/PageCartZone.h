// The zone page of the cartographic properties (" Zones"): no fill, fill by
// one attribute (a nominal legend, a colour gradation or dot density), or
// every zone alike, with optional hill-shading from a pixel relation. The
// attribute choice, its legend and the shading go into the record at once;
// OK writes the modes and the uniform fill.
#pragma once

#include "database/ArbresBase.h"
#include "platform/PropertySheet.h"

class RepresentationZone;

class CPageCartZone : public CPropertyPage {
 public:
  enum Remplissage { kSansRemplissage = 0, kParAttribut = 1, kUniforme = 2 };
  enum SousModes { kAucunSousMode = -1, kCouleursTrames = 0, kDegrade = 1, kDensite = 2 };
  static constexpr int kMasqueAttributs = 0x30F;

  CPageCartZone();
  void LireRepresentation(RepresentationZone* representation, int nouvelle);

  CTreeCtrlAttribut Arbre;
  int ModeRemplissage = kParAttribut;
  int SousMode = kAucunSousMode;
  int Ombrage = 0;
  int PeintureUniforme = 0;
  COLORREF CouleurUniforme = 0;
  RepresentationZone* Representation = nullptr;
  int Relation = 0;
  int Attribut = 0;
  int Nouvelle = 0;

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnModeRemplissage();
  afx_msg void OnSousMode();
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnUniforme();
  afx_msg void OnLegende();
  afx_msg void OnDegrade();
  afx_msg void OnDensite();
  afx_msg void OnOmbrage();
  afx_msg void OnMosaique();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
  void ActiverSousModes();
  int Type() const;
};
