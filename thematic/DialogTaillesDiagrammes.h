// The size dialogs of the diagrams page: how big pies are (one size, by the
// sum of their attributes, or by another attribute), and the value-to-
// length scale of stars and histograms.
#pragma once

#include "database/ArbresBase.h"
#include "platform/Dialog.h"

class RepresentationSymbole;
class SessionBase;

// Pies: LireRepresentation, then DoModal; OK writes into the record itself.
class CDialogDiagrammesTaille : public CDialog {
 public:
  static constexpr int kMasqueAttributs = 0x00E;

  explicit CDialogDiagrammesTaille(CWnd* parent = nullptr);
  void LireRepresentation(RepresentationSymbole* representation);

  CTreeCtrlAttribut Arbre;
  int ModeTailleDiagramme = 0;        // 0 one size, 1 sum of the attributes, 2 another attribute
  int EtirementTailleDiagramme = 0;   // 0 linear, 1 logarithmic, 2 square root
  RepresentationSymbole* Representation = nullptr;
  SessionBase* Base = nullptr;
  int Relation = 0;
  double TailleUnique = 5.0;          // millimetres
  double TailleVariable = 5.0;
  double ValeurReferenceDiagramme = 100.0;
  int AttributTaille = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnMode();
  afx_msg void OnChoixAttribut(NMHDR* nm, LRESULT* resultat);
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
};

// Stars (333) and histograms (334): LireRepresentation, then DoModal; the
// caller writes Longueur x 100 and Valeur back on IDOK.
class CDialogLongueurDiagramme : public CDialog {
 public:
  void LireRepresentation(const RepresentationSymbole* representation);

  double Longueur = 5.0;  // millimetres
  float Valeur = 100.0f;

  void OnOK() override;

 protected:
  CDialogLongueurDiagramme(UINT modele, CWnd* parent) : CDialog(modele, parent) {}
  void DoDataExchange(CDataExchange* pDX) override;
};

class CDialogEtoilesTaille : public CDialogLongueurDiagramme {
 public:
  explicit CDialogEtoilesTaille(CWnd* parent = nullptr);
};

class CDialogHistosTaille : public CDialogLongueurDiagramme {
 public:
  explicit CDialogHistosTaille(CWnd* parent = nullptr);
};
