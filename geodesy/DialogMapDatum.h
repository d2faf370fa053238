// Converts one geodetic position (longitude, latitude, height) from one
// datum to another by the Molodensky formulas or a Helmert transformation.
#pragma once

#include "geodesy/ComboDatum.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"

class CDialogMapDatum : public CDialog {
 public:
  explicit CDialogMapDatum(CWnd* pParent = nullptr);
  ~CDialogMapDatum() override;

  CButton m_BoutonMolodensky;                           // 1020
  CButton m_BoutonHelmert;                              // 1021
  CButton m_BoutonParametres;                           // 1046
  CComboDatum m_ComboFinal;                             // 1211
  CComboDatum m_ComboSource;                            // 1210
  double m_HauteurEntree = 0.0, m_HauteurSortie = 0.0;  // metres
  int m_DegresLatitudeEntree = 0, m_DegresLatitudeSortie = 0;
  int m_MinutesLatitudeEntree = 0, m_MinutesLatitudeSortie = 0;
  double m_SecondesLatitudeEntree = 0.0, m_SecondesLatitudeSortie = 0.0;
  int m_SudEntree = 0, m_SudSortie = 0;
  int m_DegresLongitudeEntree = 0, m_DegresLongitudeSortie = 0;
  int m_MinutesLongitudeEntree = 0, m_MinutesLongitudeSortie = 0;
  double m_SecondesLongitudeEntree = 0.0, m_SecondesLongitudeSortie = 0.0;
  int m_OuestEntree = 0, m_OuestSortie = 0;
  int m_Methode = 0;   // 0 Molodensky, 1 Helmert
  CHelmert m_Helmert;  // kept across conversions; the caller copies it in and out
  CDatum m_DatumSource;
  CDatum m_DatumFinal;

  afx_msg void OnConvertir();
  afx_msg void OnMethode();
  afx_msg void OnParametres();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};
