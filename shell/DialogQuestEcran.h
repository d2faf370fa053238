// The screen query window: for every relation of the display list, the
// values of the object under the clicked point, as a tree (the database, one
// branch per relation, one leaf per attribute). The query tool (mode 18)
// lives as long as the window; closing it or Exit ends the tool.
#pragma once

#include "platform/Dialog.h"
#include "platform/ImageList.h"
#include "platform/TreeCtrl.h"

class CTreeCtrlQuest : public CTreeCtrl {
 public:
  ~CTreeCtrlQuest() override;
  CImageList Images;
};

class CDialogQuestEcran : public CDialog {
 public:
  CDialogQuestEcran() = default;

  // Creates the window when needed, lists the displayed relations, places
  // and shows it; 0 when it cannot be made.
  virtual int Afficher(CWnd* parent);
  // Rebuilds the tree with what each displayed relation holds at the pixel.
  void Interroger(int x, int y);
  // Frees the icons, destroys the window and ends the query tool.
  void OnClose() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The text of one attribute's value as the tree shows it (after " : ").
  static bool TexteValeur(int relation, int attribut, bool pixel, float valeur, char* texte, int taille);

  CTreeCtrlQuest Arbre;

 private:
  HTREEITEM Commencer();

  DECLARE_MESSAGE_MAP()
};

extern CDialogQuestEcran FenetreQuestion;
