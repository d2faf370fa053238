// Converts one point between projected x, y of a projection and geographic
// longitude and latitude, in either direction.
#pragma once

#include "platform/Dialog.h"

class CProjection;

class CDialogMapCalcul : public CDialog {
 public:
  // The projection is only read.
  CDialogMapCalcul(CProjection* projection, CWnd* pParent = nullptr);
  ~CDialogMapCalcul() override;

  CProjection* m_Projection;
  int m_DegresLatitude = 0;
  double m_MinutesLatitude = 0.0;
  double m_SecondesLatitude = 0.0;
  int m_SudLatitude = 0;
  int m_DegresLongitude = 0;
  double m_MinutesLongitude = 0.0;
  double m_SecondesLongitude = 0.0;
  int m_OuestLongitude = 0;
  double m_X = 0.0;
  double m_Y = 0.0;
  int m_Format = 0;  // 0 degrees, minutes, seconds; 1 degrees and decimal minutes

  afx_msg void OnConvertirVersGeo();
  afx_msg void OnConvertirVersProjection();
  afx_msg void OnFormatCoordonnees();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};
