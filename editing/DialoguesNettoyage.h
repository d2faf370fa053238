// The options of the document-wide cleaning, joining and zone-merging
// commands: the snapping distance, the joining of same-value arcs, the total
// cleaning, the recalculation of centroids and the merging of same-value
// zones.
#pragma once

#include "platform/Dialog.h"

class CDialogDistance : public CDialog {
 public:
  // The distance shown first, in metres.
  explicit CDialogDistance(double distance, CWnd* pParent = nullptr);
  double m_Distance;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralJointureValeur : public CDialog {
 public:
  explicit CDialogQuiralJointureValeur(CWnd* pParent = nullptr);
  double m_Tolerance = 10.0;  // metres
  int m_Iterations = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralNettoyer : public CDialog {
 public:
  // zones: the document is a zones document (else lines).
  CDialogQuiralNettoyer(bool zones, CWnd* pParent = nullptr);
  int m_ArcsIsoles = 1;
  int m_ArcsSansZone = 1;
  int m_CentroidesIsoles = 1;
  int m_Doublons = 1;
  int m_Fusionner = 1;
  int m_Recalculer = 0;
  int m_Filtrer = 0;
  double m_Surface = 10.0;  // square metres

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void BasculerFiltrer();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_Zones;
};

class CDialogQuiralNettoyerCentroides : public CDialog {
 public:
  explicit CDialogQuiralNettoyerCentroides(CWnd* pParent = nullptr);
  // 0 every zone's centroid, 1 only those of the zones with a centroid error.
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
  int m_RecalculerCentroide = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
