// The values page of the cartographic properties (" Values"): an
// attribute's value written next to each object, with its font, colour,
// offset from the centroid, characters (text attributes) or decimals
// (numeric ones) and an optional condition. The attribute, the colour and
// the font go into the record at once; OK writes the rest.
#pragma once

#include "database/ArbresBase.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

class RepresentationSymbole;

class CPageCartValeurs : public CPropertyPage {
 public:
  static constexpr int kMasqueAttributs = 0x30F;
  // The record's condition holds 99 characters; a longer one is refused
  // rather than cut.
  static constexpr int kConditionMax = 99;

  CPageCartValeurs();
  void LireRepresentation(RepresentationSymbole* representation);

  CTreeCtrlAttribut Arbre;
  int ConditionActive = 0;
  int PremierCaractere = 1;
  double DecalageX = 0.0;  // millimetres
  double DecalageY = 0.0;
  CString Condition;
  int NombreCaracteres = 16;
  int NombreDecimales = 2;
  int ValeursActives = 0;
  RepresentationSymbole* Representation = nullptr;
  int Relation = 0;
  int Attribut = 0;

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnPaint() override;
  afx_msg void OnMode();
  afx_msg void OnCondition();
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnCouleur();
  afx_msg void OnPolice();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
};
