// The ellipsoid page that every projection sheet carries second: the
// catalogue's ellipsoids by name and by EPSG code, kept in step, and the
// ellipsoid of a datum chosen from the datum catalogue.
#pragma once

#include "geodesy/Datum.h"
#include "geodesy/Ellipsoide.h"
#include "platform/Controles.h"
#include "platform/PropertySheet.h"

class CPageEllipsoide : public CPropertyPage {
 public:
  // WGS 84 and WGS 1984.
  CPageEllipsoide();
  // The ellipsoid of the EPSG code (WGS 84 for a code outside the
  // catalogue); the datum seeds "From datum".
  CPageEllipsoide(int codeEllipsoide, const CDatum& datum);
  ~CPageEllipsoide() override;
  static CPageEllipsoide* CreateObject() { return new CPageEllipsoide; }

  CListBox m_ListeNoms;   // 1173
  CListBox m_ListeCodes;  // 1171
  CEllipsoide m_Ellipsoide;
  CDatum m_Datum;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelectionNom();
  afx_msg void OnSelectionCode();
  afx_msg void OnDepuisDatum();
  DECLARE_MESSAGE_MAP()

 private:
  // Selects the page's ellipsoid in both lists.
  void SelectionnerCode();
  void SelectionnerNom();
};
