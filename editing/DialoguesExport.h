// The options of the Document menu's three exports: Shapefile, ASCII text
// and map sheets.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDocumentVecteur;

class CDialogQuiralExporterShapefile : public CDialog {
 public:
  // utm: the current projection is a UTM projection.
  CDialogQuiralExporterShapefile(const CDocumentVecteur& document, bool utm, CWnd* pParent = nullptr);

  CString m_Chemin;
  int m_Genre = 0;      // 0 zones, 1 lines, 2 points
  int m_Projete = 0;    // 0 decimal degrees, 1 projection co-ordinates
  int m_UtmNord = 0;
  int m_Fragmenter = 0;
  int m_NombreFichiers = 10;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ChoisirCoordonnees();
  void BasculerFragmenter();
  void Parcourir();
  DECLARE_MESSAGE_MAP()

 private:
  int m_TypeGraphique;
  bool m_Utm;
};

class CDialogQuiralExporterAscii : public CDialog {
 public:
  CDialogQuiralExporterAscii(const CDocumentVecteur& document, bool utm, CWnd* pParent = nullptr);

  CString m_Chemin;
  int m_NonFormate = 0;
  int m_Projete = 1;
  int m_Gmt = 0;
  int m_UtmNord = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ChoisirCoordonnees();
  void Parcourir();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_NomDocument;
  bool m_Utm;
};

class CDialogQuiralExporterFeuille : public CDialog {
 public:
  explicit CDialogQuiralExporterFeuille(const CDocumentVecteur& document, CWnd* pParent = nullptr);

  CString m_Chemin;
  int m_Choix = 0;  // 4, 9, 16, 25, 36 or 64 sheets
  // Sheets per side of the chosen count, set by OK.
  int m_FeuillesParCote = 2;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void Parcourir();
  DECLARE_MESSAGE_MAP()
};
