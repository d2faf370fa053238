// The second page of the value wizard: the values of the nominal attribute
// chosen on the first page; the one chosen is kept by its number.
#pragma once

#include "platform/Controles.h"
#include "platform/PropertySheet.h"

class CPageValeurs : public CPropertyPage {
 public:
  // Where the first page keeps its chosen relation and attribute.
  CPageValeurs(const int* relationChoisie = nullptr, const int* attributChoisi = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void OnDoubleClic();

  CListBox Liste;
  int ValeurChoisie = 0;  // 1-based, 0 for none
  int Relation = 0;
  int Attribut = 0;
  const int* RelationChoisie;
  const int* AttributChoisi;

  DECLARE_MESSAGE_MAP()
};
