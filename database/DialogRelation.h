// The relation chooser dialog and the two wizard pages that choose a
// relation, or a relation and one of its attributes.
#pragma once

#include "database/ArbresBase.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"

class SessionBase;

class CDialogRelation : public CDialog {
 public:
  CDialogRelation(SessionBase* base, int masque, CWnd* parent = nullptr);

  SessionBase* Base;
  int MasqueRelations;
  CTreeCtrlRelation Arbre;
  char Titre[100] = {};     // caption when not empty
  int RelationChoisie = 0;  // after IDOK: at least 1

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClic(NMHDR* nm, LRESULT* resultat);
  DECLARE_MESSAGE_MAP()
};

class CPageRelation : public CPropertyPage {
 public:
  CPageRelation(SessionBase* base, int masque = arbres::kMasqueTout);

  SessionBase* Base;
  int MasqueRelations;
  CTreeCtrlRelation Arbre;
  int RelationChoisie = 0;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDoubleClic(NMHDR* nm, LRESULT* resultat);
  DECLARE_MESSAGE_MAP()

 private:
  int LireChoix();
};

class CPageRelationAttribut : public CPropertyPage {
 public:
  CPageRelationAttribut(SessionBase* base, int masqueRelations = arbres::kMasqueTout,
                        int masqueAttributs = arbres::kMasqueTout);

  SessionBase* Base;
  int MasqueRelations;
  int MasqueAttributs;
  CTreeCtrlRelation ArbreRelations;
  CTreeCtrlAttribut ArbreAttributs;
  CStatic LibelleAttribut;
  int RelationChoisie = 0;
  int AttributChoisi = 0;

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnChoixRelation(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnDoubleClicAttribut(NMHDR* nm, LRESULT* resultat);
  DECLARE_MESSAGE_MAP()

 private:
  // The refusal message for a missing choice; false when both are made.
  bool RefuserChoix();
};
