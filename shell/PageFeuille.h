// The second page of the Window > Sheet wizard: the map sheets listed in
// the index file of the relation chosen on the first page, with the
// corners of the one selected.
#pragma once

#include "platform/Controles.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

class CPageFeuille : public CPropertyPage {
 public:
  // relationChoisie: where the first page keeps its chosen relation.
  explicit CPageFeuille(const int* relationChoisie = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void LireFeuilles();
  void ChoisirFeuille();
  void DecrireFeuille();

  CListBox Liste;
  CString NomFeuille;
  CString Longitude1, Latitude1, Longitude2, Latitude2;
  const int* RelationChoisie;
  int Relation = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  DECLARE_MESSAGE_MAP()
};

// One record of a map-sheet index: its name (trailing blanks removed) and
// its box; false when the five fields do not all read.
bool LireFeuilleIndex(std::FILE* fichier, char nom[13], double& x1, double& y1, double& x2, double& y2);
