// The tangent Lambert page: central meridian, tangent parallel, scale
// factor and the coordinates of the tangent point.
#pragma once

#include "geodesy/AngleDms.h"
#include "platform/Controles.h"
#include "platform/PropertySheet.h"
#include "platform/ToolTipCtrl.h"

class CPageLamberttangente : public CPropertyPage {
 public:
  CPageLamberttangente();
  CPageLamberttangente(const CAngleDms& meridien, const CAngleDms& latitude, double facteurEchelle, double x, double y);
  ~CPageLamberttangente() override;
  static CPageLamberttangente* CreateObject() { return new CPageLamberttangente; }

  CComboBox m_ComboFacteur;  // 1181
  double m_FacteurEchelle = 0.0;
  int m_OuestMeridien = 0;
  int m_DegresMeridien = 0;
  int m_MinutesMeridien = 0;
  double m_SecondesMeridien = 0.0;
  int m_DegresLatitude = 0;
  int m_MinutesLatitude = 0;
  int m_SudLatitude = 0;
  double m_SecondesLatitude = 0.0;
  double m_X = 0.0;
  double m_Y = 0.0;
  CToolTipCtrl m_Bulles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  // The tooltip of the scale-factor combo.
  void CreerBulles();
  DECLARE_MESSAGE_MAP()
};
