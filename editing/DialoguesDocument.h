// The Document menu's dialogs over the whole document: its properties, the
// change of datum of its objects, the displacement and the accuracy of the
// vertices' coordinates.
#pragma once

#include "geodesy/ComboDatum.h"
#include "geodesy/Helmert.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDocumentVecteur;

class CDialogQuiralProprietes : public CDialog {
 public:
  CDialogQuiralProprietes(const CDocumentVecteur& document, CWnd* pParent = nullptr);

  CString m_Nom;
  CString m_Operateur;
  CString m_Chemin;
  int m_Echelle = 0;
  CString m_Datum;
  CString m_Type;
  CString m_Attribut;
  CString m_Creation;
  CString m_MiseAJour;
  int m_NombreObjets = 0;
  int m_NombreArcs = 0;
  int m_NombrePoints = 0;
  int m_Fin = 0;
  int m_Test = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void Remplir();
  const CDocumentVecteur& m_Document;
};

class CDialogQuiralDatum : public CDialog {
 public:
  // The document's datum name, and the Helmert parameters remembered by the
  // frame that the dialog starts from.
  CDialogQuiralDatum(const char* datumCourant, const CHelmert& helmert, CWnd* pParent = nullptr);
  ~CDialogQuiralDatum() override;

  CString m_DatumCourant;
  CString m_NouveauDatum;
  int m_Transformer = 0;
  int m_Methode = 0;  // 0 Molodensky, 1 Helmert
  CHelmert m_Helmert;
  // a, e2, dx, dy, dz, da, df of the current and of the new datum, as the
  // datum catalogue gives them.
  double m_Courant[7] = {};
  double m_Nouveau[7] = {};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void ChoisirMethode();
  void BasculerTransformation();
  void OuvrirParametres();
  DECLARE_MESSAGE_MAP()

 private:
  void ActiverChoix();
  CComboDatum m_Combo;
  bool m_DatumConnu = false;
  bool m_DecalagesConnus = false;
};

class CDialogFichierTranslation : public CDialog {
 public:
  explicit CDialogFichierTranslation(CWnd* pParent = nullptr);
  // Metres of the projection.
  double m_X = 0.0;
  double m_Y = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CDialogPrecision : public CDialog {
 public:
  explicit CDialogPrecision(CWnd* pParent = nullptr);
  // 0 tenth of a millimetre, 1 millimetre, 2 centimetre, 3 decimetre, 4 metre.
  int m_Choix = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
