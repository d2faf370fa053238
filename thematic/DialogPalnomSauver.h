// The save dialog of the legend palette library (" Save legend palette"):
// every live palette, of any kind, and the name to save under. A name
// already listed asks to replace that palette; the old record is marked
// deleted by the caller once the new one is written (OrdinalRemplace), so a
// failed save never loses it. Delete deletes the selected palette after
// confirmation.
//
//   CDialogPalnomSauver nom(this);
//   if (nom.DoModal() == IDOK)
//     nom.Bibliotheque.Enregistrer(nom.NomPalette, kind, ..., nom.OrdinalRemplace);
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"
#include "thematic/PalettesValeurs.h"

class CDialogPalnomSauver : public CDialog {
 public:
  explicit CDialogPalnomSauver(CWnd* parent = nullptr, const char* repertoireUtilisateur = nullptr);

  CListBox Liste;
  CString NomPalette;
  // The record the user agreed to replace, -1 for none.
  int OrdinalRemplace = -1;
  BibliothequePalettes Bibliotheque;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  afx_msg void OnDoubleClic();

  DECLARE_MESSAGE_MAP()
};
