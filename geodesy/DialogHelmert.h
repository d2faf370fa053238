// The seven parameters of a Helmert transformation, with the stored
// transformations to choose from; OK writes them into the caller's record.
#pragma once

#include "geodesy/Helmert.h"
#include "geodesy/ListeHelmert.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"

#include <memory>

class CDialogHelmert : public CDialog {
 public:
  CDialogHelmert(CHelmert& helmert, CWnd* pParent = nullptr);
  ~CDialogHelmert() override;

  CComboBox m_ComboTransformations;  // 1096, in list order
  double m_Echelle;                  // ppm
  double m_Dx, m_Dy, m_Dz;           // metres
  double m_Rx, m_Ry, m_Rz;           // arc-seconds
  CHelmert& m_Helmert;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnSelectionTransformation();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CListeHelmert> m_Liste;
};
