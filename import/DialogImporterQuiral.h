// The confirmation of Document > Import > Quiral v. 1: what the version-1
// header says (corner, size, scale, date, operator, key kind) and the
// projection of its map coordinates, which the user may change.
#pragma once

#include "geodesy/ComboProjection.h"
#include "geodesy/Projection.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogImporterQuiral : public CDialog {
 public:
  // titre: the file's name without folder and extension; chemin: the header
  // file's path without extension.
  CDialogImporterQuiral(const char* titre, const char* chemin, CWnd* pParent = nullptr);

  // Reads the header into the dialog; 1, or 0 after a message.
  int LireEntete();

  char m_Titre[100] = "";
  char m_Chemin[260] = "";
  CProjection m_Projection;
  CComboProjection m_ComboProjection;
  int m_LongitudeDegres = 0, m_LongitudeMinutes = 0;
  double m_LongitudeSecondes = 0.0;
  int m_Ouest = 0;
  int m_LatitudeDegres = 0, m_LatitudeMinutes = 0;
  double m_LatitudeSecondes = 0.0;
  int m_Sud = 0;
  double m_X = 0.0, m_Y = 0.0;
  int m_LargeurDegres = 0, m_LargeurMinutes = 0;
  double m_LargeurSecondes = 0.0;
  int m_HauteurDegres = 0, m_HauteurMinutes = 0;
  double m_HauteurSecondes = 0.0;
  double m_LargeurMetres = 0.0, m_HauteurMetres = 0.0;
  CString m_Echelle, m_Date, m_Operateur, m_Cle;
  double m_X1 = 0, m_Y1 = 0, m_X2 = 0, m_Y2 = 0;
  int m_I1 = 0, m_J1 = 0, m_I2 = 0, m_J2 = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void ChoisirProjection();
  DECLARE_MESSAGE_MAP()
};
