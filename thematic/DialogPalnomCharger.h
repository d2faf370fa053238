// The load dialog of the legend palette library (" Load a legend palette"):
// the live palettes of one kind, sorted by name; OK keeps the chosen name.
// Delete deletes the selected palette after confirmation.
//
//   CDialogPalnomCharger choix(fppalv::kLegendeZones, this);
//   if (choix.DoModal() == IDOK) read choix.NomChoisi of that kind
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"
#include "thematic/PalettesValeurs.h"

class CDialogPalnomCharger : public CDialog {
 public:
  // genre: the kind listed (fppalv::kTousGenres for all); the library of
  // the given user directory, or of the open database's.
  CDialogPalnomCharger(int genre, CWnd* parent = nullptr, const char* repertoireUtilisateur = nullptr);

  CListBox Liste;
  int TypePalette;
  CString NomChoisi;
  BibliothequePalettes Bibliotheque;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()
};
