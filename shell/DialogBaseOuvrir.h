// Base > Open: the users of "admin\fpuser", the databases of "admin\fpconf"
// and the external views of the chosen database; OK resolves the choice into
// the database name, its directory or address, the view, the user and the
// user's directory.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogBaseOuvrir : public CDialog {
 public:
  explicit CDialogBaseOuvrir(CWnd* parent = nullptr);

  CStatic NoticeDistante;
  CComboBox ComboVuesExternes;
  CComboBox ComboUtilisateurs;
  CListBox ListeBases;
  CString TexteVueExterne;
  CString TexteBase;
  CString TexteUtilisateur;
  char VueExterne[101] = {};
  char NomUtilisateur[101] = {};
  char NomBase[260] = {};
  char CheminBase[260] = {};
  char RepertoireUtilisateurChoisi[260] = {};

  void ChoisirBase();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  bool ResoudreUtilisateur();
  bool ResoudreBase();
  bool ResoudreVue();
};
