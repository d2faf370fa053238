// The line page of the cartographic properties (" Lines"): no line, all
// arcs with one pen, contour lines of a numeric attribute, or arcs by a
// numeric attribute (width) and/or a nominal one (legend). Attribute
// choices, legends and dialog results go into the record at once; OK
// writes the mode.
#pragma once

#include "database/ArbresBase.h"
#include "platform/PropertySheet.h"

class RepresentationLigne;

class CPageCartLigne : public CPropertyPage {
 public:
  enum Mode { kAucune = 0, kToutes = 1, kCourbes = 2, kParAttributs = 3 };
  static constexpr int kMasqueNumerique = 0x00E;
  static constexpr int kMasqueNominal = 0x001;

  CPageCartLigne();
  void LireRepresentation(RepresentationLigne* representation, int nouvelle);

  CTreeCtrlAttribut ArbreNumerique;
  CTreeCtrlAttribut ArbreNominal;
  int ModeLignes = kToutes;
  RepresentationLigne* Representation = nullptr;
  int Nouvelle = 0;
  int Relation = 0;
  int AttributNominal = 0;
  int AttributNumerique = 0;
  int StyleDefaut = 0;
  double LargeurDefaut = 5.0;  // hundredths of a millimetre

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnMode();
  afx_msg void OnChoixNumerique(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnChoixNominal(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnTraitTous();
  afx_msg void OnLegende();
  afx_msg void OnReglages();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
};
