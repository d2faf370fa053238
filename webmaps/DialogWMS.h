// The WMS dialog: one of the built-in servers or a typed address, its
// capabilities read into a tree of layers, layers picked into a selection,
// and on OK one map of the view downloaded in the database's own system
// when the server offers it (else EPSG:4326) and described as a
// georeferenced image beside it. The result path names the image written.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/TreeCtrl.h"
#include "webmaps/WMSCapabilities.h"

#include <string>
#include <vector>

class CDialogWMS : public CDialog {
 public:
  explicit CDialogWMS(CWnd* parent = nullptr);

  // The screen scale denominator lowered to a round value.
  static double ArrondirEchelle(double denominateur);
  // Whether a layer passes the scale test at the screen scale denominator
  // (scale denominators) or pixel diagonal in metres (scale hint).
  static bool EchelleAcceptee(const WMSLayer& couche, double denominateur, double diagonale);

  CComboBox ComboServeurs;
  CTreeCtrl ArbreCouches;
  CListBox ListeChoisies;
  CListBox ListeStyles;
  CString Adresse;
  CString NomImage;
  CString TexteEchelle;
  WMSCapabilitiesReader Lecteur;
  std::vector<WMSLayer*> Selection;  // points into Lecteur; repeats allowed
  std::string CheminResultat;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnChoixServeur();
  afx_msg void OnOuvrir();
  afx_msg void OnAjouter();
  afx_msg void OnDoubleClicArbre(NMHDR* nm, LRESULT* resultat);
  DECLARE_MESSAGE_MAP()

 private:
  void LireCapacites();
  void InsererCouche(WMSLayer* couche, HTREEITEM parent);
  void RemplirChoisies();
};
