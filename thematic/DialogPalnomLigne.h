// The legend editor of line relations ("Legend editor for lines"): per
// modality a label, a line colour, a style code and a width in millimetres
// (the representation holds widths in hundredths of a millimetre).
//
//   CDialogPalnomLigne editeur(this);
//   editeur.LireRepresentation(representation);
//   editeur.DoModal();  // OK has written the legend
#pragma once

#include "thematic/DialogPalnom.h"

class RepresentationLigne;

class CDialogPalnomLigne : public CDialogPalnom {
 public:
  static const GeometrieEditeur kGeometrie;

  explicit CDialogPalnomLigne(CWnd* parent = nullptr);

  void LireRepresentation(RepresentationLigne* representation);

  RepresentationLigne* Ligne = nullptr;

  void OnOK() override;
  void OnRButtonDown(UINT drapeaux, CPoint point) override;
  afx_msg void InitialiserEntrees();

  DECLARE_MESSAGE_MAP()

 protected:
  EntreeLegende EntreeDefaut() const override;
  EntreeLegende EntreeLiberee() const override;
  EntreeLegende EntreeSeuleCoupee() const override;
  EntreeLegende CopieInitiale() const override;
  void TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) override;
  void TracerInformation(CDC* dc) override;
  void Appliquer() override;
  bool RepeindreApresBenday() const override;
};
