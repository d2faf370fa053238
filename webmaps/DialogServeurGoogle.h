// The tile-server dialog: shows the web-tile layer or not, chooses one of
// eleven provider and map-type combinations and the detail of the zoom, asks
// for the Web Mercator projection in the view and switches off the datum
// correction. It edits nothing itself: its caller applies the answers.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"

struct ServeurImagesParam;

class CDialogServeurGoogle : public CDialog {
 public:
  static constexpr int kNombreRadios = 11;
  static constexpr int kRadioParDefaut = 2;

  CDialogServeurGoogle(ServeurImagesParam* tuiles, CWnd* parent = nullptr);

  // The provider and map type of a radio index (any index outside 0..10:
  // provider 0, map type 0), and the index of a pair (-1 when none).
  static void FournisseurDuRadio(int radio, int& fournisseur, int& typeCarte);
  static int RadioDuFournisseur(int fournisseur, int typeCarte);

  CComboBox ComboZoom;
  CStatic LibelleZoom;
  int Afficher = 0;
  int SansCorrection = 0;
  int WebMercator = 0;
  int Radio = kRadioParDefaut;
  int Detail = 1;
  ServeurImagesParam* Tuiles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnAfficher();
  DECLARE_MESSAGE_MAP()

 private:
  void ActiverChoix(bool actif);
};
