// The legend editor of zone relations and pixel mosaics ("Legend editor for
// zones"): per modality a label, a fill colour and a fill pattern, with the
// 100 patterns beside the list. OK writes the legend into the record it was
// read from; Apply draws the relation in the view with the edited legend and
// puts the record back as it was.
//
//   CDialogPalnomZone editeur(this);
//   editeur.LireRepresentationPixel(representation);
//   editeur.DoModal();  // OK has written the legend
#pragma once

#include "thematic/DialogPalnom.h"

class RepresentationPixel;
class RepresentationZone;

class CDialogPalnomZone : public CDialogPalnom {
 public:
  static const GeometrieEditeur kGeometrie;

  explicit CDialogPalnomZone(CWnd* parent = nullptr);

  void LireRepresentationZone(RepresentationZone* representation);
  void LireRepresentationPixel(RepresentationPixel* representation);

  RepresentationZone* Zone = nullptr;
  RepresentationPixel* Pixel = nullptr;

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
  void TracerColonnes(CDC* dc) override;
  void TracerInformation(CDC* dc) override;
  bool ClicPropre(CPoint point, bool ligneCourante) override;
  void Appliquer() override;
  bool ToutesValeurs() const override { return Pixel != nullptr; }

 private:
  template <class Representation>
  void LireLegende(Representation* representation);
  void RepeindreBoiteCourante();
};
