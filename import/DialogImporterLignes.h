// The options of Document > Import > Lines and Sections: the data file, the
// projection of its coordinates, what each line of the file holds and the
// document to build.
#pragma once

#include "geodesy/ComboProjection.h"
#include "geodesy/Projection.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogImporterLignes : public CDialog {
 public:
  explicit CDialogImporterLignes(CWnd* pParent = nullptr);

  CString m_Chemin;
  CProjection m_Projection;
  CComboProjection m_ComboProjection;
  int m_LireCle = 1;
  int m_LireValeur = 0;
  CString m_Prefixe;
  CString m_Nom;
  CString m_Operateur = "Importation de lignes";
  int m_Echelle = 0;
  int m_Attribut = 0;  // 0 key, 1 value, 2 key and value
  int m_TailleCle = 40;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void Parcourir();
  void ChoisirProjection();
  void BasculerCle();
  void ChoisirAttribut(UINT id);
  DECLARE_MESSAGE_MAP()
};
