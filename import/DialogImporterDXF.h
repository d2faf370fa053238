// The options of Document > Import > DXF: the file, the projection of its
// coordinates, all layers or the layers ticked in a list read from the
// file's LAYER table, the kind of document and what each object carries.
#pragma once

#include "geodesy/ComboProjection.h"
#include "geodesy/Projection.h"
#include "import/CalquesDxf.h"
#include "platform/Dialog.h"
#include "platform/ImageList.h"
#include "platform/ListCtrl.h"
#include "platform/String.h"

#include <memory>

// The list of a DXF file's layers, each with a check box image.
class CListCtrlLayers : public CListCtrl {
 public:
  static constexpr int kImageVide = 10;
  static constexpr int kImageCochee = 11;

  ~CListCtrlLayers() override;
  // Fills the list with the names of the file's LAYER table; the number
  // listed (0 for an empty path or a file that does not open).
  int LireCalques(const char* chemin);
  // Gives the list the focus and selects item i when it exists.
  void SelectionnerElement(int i);

 private:
  std::unique_ptr<CImageList> m_Images;
};

class CDialogImporterDXF : public CDialog {
 public:
  explicit CDialogImporterDXF(CWnd* pParent = nullptr);

  CString m_Chemin;
  CProjection m_Projection;
  CComboProjection m_ComboProjection;
  int m_ChoixCalques = 0;  // 0 all layers, 1 the marked ones
  CListCtrlLayers m_ListeCalques;
  unsigned char m_Marques[CalquesDxf::kCalquesMax] = {};
  int m_Genre = 0;     // 0 zones, 1 lines, 2 points
  int m_Attribut = 0;  // 0 key, 1 value, 2 key and value
  CString m_Nom;
  CString m_Operateur = "Importation DXF";
  int m_Echelle = 0;
  int m_TailleCle = 40;

  // The document's graphic and attribute type codes of the choices.
  int TypeGraphique() const;
  int TypeAttribut() const { return m_Attribut + 1; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void Parcourir();
  void ChangerChemin();
  void ChoisirCalques(UINT id);
  void CliquerCalque(NMHDR* nm, LRESULT* resultat);
  void ChoisirAttribut(UINT id);
  void ChoisirProjection();
  DECLARE_MESSAGE_MAP()

 private:
  void ViderCalques();
};
