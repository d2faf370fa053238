// The cartographic explorer (Display menu): builds the stack of backgrounds
// drawn under the work. It edits the open database's display list in place
// (adds at the top, removes, reorders, hides, opens properties), draws into
// the background canvas and shows a relation's metadata page. Every change
// takes effect at once and stays when the dialog closes.
#pragma once

#include "database/ArbresBase.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/ListCtrl.h"
#include "platform/String.h"

class ListeAffichage;
class SessionBase;

// One row per display-list entry (row i = entry i), then the web-tile row
// when the tile layer is present.
class CListCtrlExplorateur : public CListCtrl {
 public:
  ~CListCtrlExplorateur() override = default;
  // The selected row, -1 none, -2 the tile row.
  int ElementSelectionne() const;
  void SelectionnerElement(int i);
  CImageList Images;
  bool TuilesPresentes = false;
};

// The graphic backgrounds (DXF drawings) of the database.
class CListBoxFond : public CListBox {
 public:
  ~CListBoxFond() override = default;
  void RemplirListeFonds(SessionBase* base);
};

// Fills the layer rows; relation entries whose relation left the dictionary
// are removed from the list on the way.
void RemplirListeExplorateur(CListCtrlExplorateur& liste, ListeAffichage& affichage);

class CDialogExplorateur : public CDialog {
 public:
  enum Categorie { kRelations = 0, kImages = 1, kDocuments = 2, kFonds = 3, kWms = 4, kTuiles = 5 };

  CDialogExplorateur(ListeAffichage* liste, CWnd* parent = nullptr);

  // The properties of the selected row; nouvelle: 1 for an entry just added
  // (its Cancel removes it). 1 when accepted.
  int AfficherProprietes(int nouvelle);
  // Adds the file of the pending path by the category.
  void AjouterFichier();
  void MonterEntree();
  void DescendreEntree();

  CStatic Libelle;
  CButton BoutonOuvrirDocument;
  CButton BoutonAjouter;
  CButton BoutonAjouterDocument;
  CListBoxFond ListeFonds;
  CTreeCtrlRelation ArbreRelations;
  CListCtrlExplorateur ListeCouches;
  int Categorie = kRelations;
  CString CheminEnAttente;
  ListeAffichage* Liste;
  int RelationCourante = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnChoixCategorie();
  afx_msg void OnDoubleClicArbre(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnClicDroitArbre(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnChoixFond();
  afx_msg void OnAjouter();
  afx_msg void OnAjouterDocument();
  afx_msg void OnClicListe(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnDoubleClicListe(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnClicDroitListe(NMHDR* nm, LRESULT* resultat);
  afx_msg void OnProprietes();
  afx_msg void OnSupprimer();
  afx_msg void OnTracer();
  afx_msg void OnToutTracer();
  afx_msg void OnVider();
  afx_msg void OnOuvrirDocument();
  afx_msg void OnMonter();
  afx_msg void OnDescendre();
  DECLARE_MESSAGE_MAP()

 private:
  void Remplir();
  void AjouterRelation();
  void AjouterFond();
  void AfficherCategorie(int categorie);
  // Entry i drawn over the canvas (the document being edited excepted).
  void TracerEntree(int i);
  bool DocumentEnEdition(int i) const;
  void AvertirAucuneEntree();
  // The tile-server dialog on the list's tile layer, its answers applied.
  void ReglerTuiles();
};
