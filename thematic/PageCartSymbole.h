// The symbol page of the cartographic properties (" Symboles"): no symbol,
// one symbol for all, symbols sized by one numeric attribute and shaped and
// coloured by another, or symbols oriented by an attribute. Attribute
// choices, legends and dialog results go into the record at once; OK writes
// the mode and the halo and frontward flags.
#pragma once

#include "database/ArbresBase.h"
#include "platform/PropertySheet.h"

class RepresentationSymbole;

class CPageCartSymbole : public CPropertyPage {
 public:
  enum Mode { kAucun = 0, kUnique = 1, kParAttributs = 2, kOrientes = 3 };
  static constexpr int kMasqueTaille = 0x00E;
  static constexpr int kMasqueForme = 0x00F;

  CPageCartSymbole();
  void LireRepresentation(RepresentationSymbole* representation, int nouvelle);

  CTreeCtrlAttribut ArbreTaille;
  CTreeCtrlAttribut ArbreForme;
  int ModeSymboles = kAucun;
  int Halo = 0;
  int PetitsDevant = 1;
  RepresentationSymbole* Representation = nullptr;
  int Relation = 0;
  int AttributForme = 0;
  int AttributTaille = 0;
  int Nouvelle = 0;

  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnPaint() override;
  afx_msg void OnMode();
  afx_msg void OnChoixTaille(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnChoixForme(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnSymbole();
  afx_msg void OnReglages();
  afx_msg void OnLegende();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
  int OnSelectionAttributForme();
};
