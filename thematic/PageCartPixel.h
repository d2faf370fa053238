// The pixel page of the cartographic properties (" Mosaic"): the attribute
// of a pixel relation to draw and how (colours and patterns of a nominal
// legend, colour gradation, illumination, RGB colours). The attribute choice
// and the legend it builds go into the representation at once; OK writes
// only the mode and, for illumination, the sun's settings.
#pragma once

#include "database/ArbresBase.h"
#include "platform/Controles.h"
#include "platform/PropertySheet.h"

class RepresentationPixel;

class CPageCartPixel : public CPropertyPage {
 public:
  enum Mode { kAucun = -1, kCouleursTrames = 0, kDegrade = 1, kEstompage = 2, kRvb = 3 };
  static constexpr int kMasqueAttributs = 0xFFFF;

  CPageCartPixel();

  // Keeps the record (not owned); nouvelle: 1 for a layer being added, whose
  // Cancel removes it.
  void LireRepresentation(RepresentationPixel* representation, int nouvelle);

  CTreeCtrlAttribut Arbre;
  int AzimutSoleil = 315;
  int HauteurSoleil = 15;
  double FacteurZ = 2.0;
  int ModeDessin = kAucun;
  RepresentationPixel* Representation = nullptr;
  int Relation = 0;
  int Attribut = 0;
  int Nouvelle = 0;

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnChoixMode();
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnLegendeNominale();
  afx_msg void OnLegendeNumerique();
  DECLARE_MESSAGE_MAP()

 private:
  void ActiverEstompage(bool actif);
  void ActiverRadios(bool couleurs, bool degrade, bool estompage, bool rvb);
  void AfficherAttribut(const char* nom);
  void ReconstruireLegende();
  int TypeAttribut() const;
};
