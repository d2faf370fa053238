// The three pages of the Document > Import > Points wizard: the data file
// and its delimiter, where the coordinates stand and how they are written,
// and the document to build with each point's key and value.
#pragma once

#include "geodesy/ComboProjection.h"
#include "geodesy/Projection.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

struct AnalyseurCoordonnees;

// The row shown by the pages' Show row buttons: each press shows the next
// row of the file; the first press counts the rows.
struct LigneMontree {
  CString Chemin;
  CString Ligne;
  int Compteur = 0;  // rows already shown
  // Shows the next row; the count of rows when they were counted (-1 when
  // not, or when the file does not open).
  int MontrerSuivante();
};

class CPageImporterFichier : public CPropertyPage {
 public:
  CPageImporterFichier();

  LigneMontree Montree;
  int m_Choix = 3;           // delimiter choice 0-9
  int m_Code = 20;           // delimiter code of choice 9
  int m_Entete = 0;          // first row is a header
  char m_Separateur = ';';   // the character the choice stands for (0: any but a letter or digit)

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void Parcourir();
  void ChoisirSeparateur(UINT id);
  void Montrer();
  void TexteNombreLignes(int nombre);
  DECLARE_MESSAGE_MAP()
};

class CPageImporterCoordonnees : public CPropertyPage {
 public:
  explicit CPageImporterCoordonnees(CPageImporterFichier& fichier);

  LigneMontree Montree;
  char m_Separateur = ';';
  CProjection m_Projection;
  CComboProjection m_ComboProjection;
  int m_GenreX = 1;  // 0 projected, 1 longitude, 2 east, 3 west
  int m_GenreY = 1;  // 0 projected, 1 latitude, 2 north, 3 south, 4 colatitude
  int m_Champs[8] = {};  // X degrees, minutes, seconds, hemisphere, then Y's
  CString m_ResultatX, m_ResultatY;

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  // The coordinate options of this page and of the file page.
  void RemplirOptions(AnalyseurCoordonnees& options);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void ChoisirGenre(UINT id);
  void ChoisirProjection();
  void Montrer();
  void Tester();
  void ActiverChamps();
  DECLARE_MESSAGE_MAP()

 private:
  CPageImporterFichier& m_Fichier;
};

class CPageImporterDocument : public CPropertyPage {
 public:
  CPageImporterDocument(CPageImporterFichier& fichier, CPageImporterCoordonnees& coordonnees);

  LigneMontree Montree;
  int m_LireCle = 1;
  int m_ColonneCle = 0;
  CString m_Prefixe;
  int m_LireValeur = 0;
  int m_ColonneValeur = 0;
  CString m_Nom;
  CString m_Operateur = "Importation de points";
  int m_Echelle = 0;
  int m_Attribut = 0;  // 0 key, 1 value, 2 key and value
  int m_TailleCle = 40;
  CString m_ResultatCle;
  double m_ResultatValeur = 0.0;

  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  // The options of the three pages.
  void RemplirOptions(AnalyseurCoordonnees& options);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void BasculerCle();
  void BasculerValeur();
  void ChoisirAttribut(UINT id);
  void Montrer();
  void Tester();
  DECLARE_MESSAGE_MAP()

 private:
  CPageImporterFichier& m_Fichier;
  CPageImporterCoordonnees& m_Coordonnees;
};

// Longitude (arc-minutes east, a western one as 21600 minus its size or
// negative) and colatitude as the Test buttons show them:
// "3° 15' 0.000000'' w", "45° 30' 0.000000'' n".
void TexteLongitudeTest(double x, CString& texte);
void TexteColatitudeTest(double y, CString& texte);
