// The dialogs of the Document menu's checks, cleaning and joins: the value
// test's intervals, the overlap test's way of reporting, the snapping
// distance, the join of same-value lines, the total cleaning, the centroid
// recalculation and the merge of same-value zones.
#pragma once

#include "platform/Dialog.h"

class CDialogTestValeur : public CDialog {
 public:
  explicit CDialogTestValeur(CWnd* pParent = nullptr);
  double m_Maximum = 40.0;
  double m_Minimum = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogTestSuperposition : public CDialog {
 public:
  explicit CDialogTestSuperposition(CWnd* pParent = nullptr);
  // 0 ask at each overlap, 1 write them all to the report file.
  int m_Option = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogDistance : public CDialog {
 public:
  explicit CDialogDistance(double distance, CWnd* pParent = nullptr);
  double m_Distance;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralJointureValeur : public CDialog {
 public:
  explicit CDialogQuiralJointureValeur(CWnd* pParent = nullptr);
  double m_Tolerance = 10.0;
  int m_Iterations = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralNettoyer : public CDialog {
 public:
  explicit CDialogQuiralNettoyer(CWnd* pParent = nullptr);
  int m_ArcsIsoles = 1;
  int m_ArcsSansZone = 1;
  int m_CentroidesIsoles = 1;
  int m_ArcsDoubles = 1;
  int m_ArcsConnexes = 1;
  int m_RecalculerCentroides = 0;
  int m_FiltrerArcs = 0;
  double m_Surface = 10.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void BasculerFiltre();
  void ActiverSurface(bool actif);
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralNettoyerCentroides : public CDialog {
 public:
  explicit CDialogQuiralNettoyerCentroides(CWnd* pParent = nullptr);
  // 0 every zone, 1 the zones whose centroid is outside.
  int m_Mode = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralReunirToutesLesZones : public CDialog {
 public:
  explicit CDialogQuiralReunirToutesLesZones(CWnd* pParent = nullptr);
  int m_MemeCleValeur = 1;
  int m_ArcCommun = 1;
  int m_Recalculer = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
