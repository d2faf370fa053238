// The options of Document > Import > Shapefile (dialog 513) and of the
// Shapefile page of Document > Split > Shapefile (page 514): the ".dbf"
// field that gives keys or values, a key prefix, the Shapefile's datum with
// the datum change, its projection and the kind of document.
#pragma once

#include "database/ListBoxMasque.h"
#include "geodesy/ComboDatum.h"
#include "geodesy/ComboProjection.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/ImageList.h"
#include "platform/ListCtrl.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

#include <memory>

class CDataExchange;

// What the dialog and the page share: their data and the handlers of their
// common controls, run on the window that holds them.
class OptionsShapefile {
 public:
  static constexpr int kValeursMontrees = 200;

  explicit OptionsShapefile(const char* base);

  CString m_Base;
  int m_Nominal = 0;
  int m_ChangerDatum = 0;
  int m_Transformation = 0;  // 0 Molodensky, 1 Helmert
  CString m_Prefixe;
  int m_Genre = 0;  // 0 zone, 1 line, 2 point; -1 none possible
  CString m_TexteNombre;
  int m_Champ = -1;  // -1 none, -2 numeric values
  int m_ChampCles = 1;
  CProjection m_Projection;
  CDatum m_Datum;
  CHelmert m_Helmert;

  CListCtrl m_ListeChamps;
  CListBox m_ListeValeurs;
  CComboDatum m_ComboDatum;
  CComboProjection m_ComboProjection;

  void Echanger(CDataExchange* pDX);
  // The kinds by shape type, the fields of the ".dbf" and the count text;
  // false when the ".dbf" does not open (after its message).
  bool InitialiserChamps(CWnd& w);
  // The datum combo on the record's datum, and the datum change's controls
  // as the database's datum allows.
  void InitialiserDatum(CWnd& w);
  void CliquerChamp(CWnd& w);
  void CliquerNominal(CWnd& w);
  // OK / Finish: false to stay.
  bool Valider(CWnd& w);
  void ActiverRadiosDatum(CWnd& w);
  void ChoisirProjection();

 private:
  std::unique_ptr<CImageList> m_Icones;
};

class CDialogImporterShapefile : public CDialog {
 public:
  explicit CDialogImporterShapefile(const char* base, CWnd* pParent = nullptr);

  OptionsShapefile m_Options;
  int m_Masque = 0;
  CString m_NomMasque;
  CListBoxMasque m_ListeMasques;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCliquerChamp(NMHDR* nm, LRESULT* resultat);
  void OnNominal();
  void OnChangerDatum();
  void OnMolodensky();
  void OnHelmert();
  void OnTester();
  void OnChoisirDatum();
  void OnChoisirProjection();
  void OnMasque();
  void OnChoisirMasque();
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void DatumSelonBase(bool changerSiConnu);
};

class CPageDecouperShapefile : public CPropertyPage {
 public:
  explicit CPageDecouperShapefile(const char* base = "");

  OptionsShapefile m_Options;
  int m_Nettoyage = 1;

  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCliquerChamp(NMHDR* nm, LRESULT* resultat);
  void OnNominal();
  void OnChangerDatum();
  void OnChoisirDatum();
  void OnChoisirProjection();
  DECLARE_MESSAGE_MAP()
};

// Reads a mask's preview from "<dossier>/<nom>.car" and ".msk" into a 121 by
// 121 table (row j, column i as the dialog paints them: 1 blue, 0 nothing);
// false when a file does not open.
bool LireApercuMasque(const char* dossier, const char* nom, unsigned char apercu[121][121], int& lignes);
