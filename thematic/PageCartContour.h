// The outline page of the cartographic properties (" Outlines"): the arcs
// of a zone relation not drawn, all drawn with one pen, or drawn by an
// attribute (arcs between different values, between the same value,
// adjacent to the outside), each kind with its own pen. Pens and the
// attribute go into the record at once; OK writes the mode and the boxes.
#pragma once

#include "database/ArbresBase.h"
#include "platform/PropertySheet.h"

class RepresentationZone;

class CPageCartContour : public CPropertyPage {
 public:
  enum Mode { kAucun = 0, kTous = 1, kParAttribut = 2 };
  static constexpr int kMasqueAttributs = 0x30F;

  CPageCartContour();
  void LireRepresentation(RepresentationZone* representation);

  CTreeCtrlAttribut Arbre;
  int ModeContours = kAucun;
  int ValeursDifferentes = 0;
  int MemeValeur = 0;
  int Exterieurs = 0;
  RepresentationZone* Representation = nullptr;
  int Relation = 0;
  int Attribut = 0;

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnMode();
  afx_msg void OnCases();
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnTrait(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Activer(bool suivreCases);
};
