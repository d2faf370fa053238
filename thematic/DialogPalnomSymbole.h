// The legend editor of point symbols ("Edition de légende de symboles"): per
// modality a label, a shape, fill and outline colours, a fill flag, an
// outline width and a size (hundredths of a millimetre). A press left of a
// row's symbol opens the symbol chooser on that entry; the initialisation
// button's menu gives every entry the colours, the shape or the size chosen.
//
//   CDialogPalnomSymbole editeur(this);
//   editeur.LireRepresentation(representation);
//   editeur.DoModal();  // OK has written the legend
#pragma once

#include "thematic/DialogPalnom.h"

class RepresentationSymbole;

class CDialogPalnomSymbole : public CDialogPalnom {
 public:
  static const GeometrieEditeur kGeometrie;

  explicit CDialogPalnomSymbole(CWnd* parent = nullptr);
  ~CDialogPalnomSymbole() override;

  void LireRepresentation(RepresentationSymbole* representation);

  RepresentationSymbole* Symbole = nullptr;
  CMenu MenuInitialisation;  // 305

  void OnOK() override;
  void OnRButtonDown(UINT drapeaux, CPoint point) override;
  afx_msg void AfficherMenuInitialisation();
  afx_msg void InitialiserCouleurs();
  afx_msg void InitialiserFormes();
  afx_msg void InitialiserTailles();

  DECLARE_MESSAGE_MAP()

 protected:
  EntreeLegende EntreeDefaut() const override;
  EntreeLegende EntreeLiberee() const override;
  EntreeLegende EntreeSeuleCoupee() const override;
  EntreeLegende CopieInitiale() const override;
  void TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) override;
  void TracerInformation(CDC* dc) override;
  bool ClicPropre(CPoint point, bool ligneCourante) override;
  void Appliquer() override;
  bool RepeindreApresBenday() const override;

 private:
  // The chooser on the current entry; true (and the choice in e) on OK.
  bool Choisir(EntreeLegende& e);
};
