// What the modeless digitising palettes share: their creation on first show
// and their place at the bottom right of the owner's client area, the keys
// they take before the dialog does (Alt pans, Esc leaves the tool), and the
// enabling of their controls.
#pragma once

#include "platform/Dialog.h"

class CPaletteSaisie : public CDialog {
 public:
  explicit CPaletteSaisie(UINT modele);

  // Shows the palette, creating its window on first use, at
  // (owner client width - palette client width - 20,
  //  owner client height - palette client height - marge bas);
  // 1, or 0 when the window cannot be created.
  virtual int Creer(CWnd* proprietaire);
  // Places and shows the palette as Creer does, changing none of its
  // controls.
  int Placer(CWnd* proprietaire);
  // Creates the window hidden when it does not exist yet; 1, or 0 when it
  // cannot be created.
  int CreerCachee(CWnd* proprietaire);
  // Hides the palette (nothing when its window does not exist).
  void Cacher();
  bool Montree() const;

  // Enables or disables one control (nothing before the window exists).
  void Activer(int id, bool actif);
  bool Actif(int id) const;
  // The key and value fields and their labels by the document's attribute
  // type: the key for types 1 and 3, the value for types 2 and 3.
  void ActiverCleValeur(int typeAttribut);

  // Alt, with a document open, pans (tool mode 13, the four-way cursor);
  // Esc is given to ToucheEchap; the other keys go to the dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // Esc while the palette has the focus: back to arc selection with the
  // menus enabled (the point palette swallows it instead).
  virtual void ToucheEchap();
  // Enter while the palette has the focus; false lets the dialog take it.
  virtual bool ToucheEntree() { return false; }
  // The close box hides the palette; Enter and Esc never end it.
  void OnOK() override {}
  void OnCancel() override;
  // What the first creation sets up (icons, initial states).
  virtual void Preparer() {}
  // Distance between the palette's bottom and the owner's.
  int MargeBas = 20;

 private:
  UINT m_modele;
};
