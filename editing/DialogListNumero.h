// Document > Objects list > Par numéro interne (zones documents): every
// zone by its number; the zoom button fits the window to the chosen zone.
#pragma once

#include "editing/DialogListCle.h"
#include "platform/Dialog.h"

class CDialogListNumero : public CDialog {
 public:
  explicit CDialogListNumero(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void Zoomer();
  DECLARE_MESSAGE_MAP()

 private:
  IconeZoomListe m_IconeZoom;
};
