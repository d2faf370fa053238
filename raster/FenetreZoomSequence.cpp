// The operation sequence of the pixel-selection window.
#include "raster/FenetreZoom.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/FileDialog.h"
#include "platform/Fichier.h"
#include "raster/FenetreImage.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"

#include <new>

namespace {
constexpr const char* kFiltreOperations = "Operations (*.opr)|*.opr||";
}  // namespace

CFenetreZoom::CFenetreZoom() = default;

CFenetreZoom::~CFenetreZoom() {
  LibererMemoire();
  LibererIcones();
  SupprimerOperations();
}

// Each node's successor is read before the node is deleted, because the node can no longer be
// reached afterwards.
void CFenetreZoom::SupprimerOperations() {
  for (ImageOperation* o = Premiere; o;) {
    ImageOperation* suivante = o->Suivante;
    delete o;
    o = suivante;
  }
  Premiere = Courante = nullptr;
}

// The undone operations after the current one are deleted before the new node is linked. With no
// current operation, any undone operations still hanging from Premiere are deleted too, so the new
// node starts a fresh list. When allocation fails, the list, the current operation and the unsaved
// flag are left untouched.
ImageOperation* CFenetreZoom::AjouterOperation() {
  auto* nouvelle = new (std::nothrow) ImageOperation;
  if (!nouvelle) return nullptr;
  nouvelle->Initialiser();
  if (Courante) {
    for (ImageOperation* o = Courante->Suivante; o;) {
      ImageOperation* suivante = o->Suivante;
      delete o;
      o = suivante;
    }
    Courante->Suivante = nouvelle;
    nouvelle->Precedente = Courante;
  } else {
    SupprimerOperations();
    Premiere = nouvelle;
  }
  Courante = nouvelle;
  NonSauve = 1;
  return nouvelle;
}

void CFenetreZoom::Annuler() {
  if (Courante) {
    CWaitCursor attente;
    CImageVectorisation& image = ImageCourante;
    long long x0, y0, w, h;
    // The mask inside the operation's rectangle is cleared, then every earlier operation is
    // replayed clipped to that rectangle. A rectangle wholly outside the image rebuilds nothing,
    // but the step back still happens.
    Courante->RectangleAnnulation(x0, y0, w, h);
    // The rectangle is rebuilt from the history, which starts from the
    // all-zero mask of the loaded image.
    if (image.BornerRectangle(x0, y0, w, h)) {
      image.EffacerZoneMasque(x0, y0, w, h);
      for (ImageOperation* o = Premiere; o && o != Courante; o = o->Suivante)
        o->AppliquerDecoupee(image, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w),
                             static_cast<int>(h));
    }
    Courante = Courante->Precedente;
    TracerImage();
  }
  NonSauve = 1;
}

// When everything was undone (Courante null, Premiere set), the first operation is applied and the
// whole image redrawn. Otherwise only the next operation's rectangle is redrawn, for example x0 =
// 10, w = 5 covering columns 10 to 14.
void CFenetreZoom::Retablir() {
  CWaitCursor attente;
  if (Courante) {
    if (Courante->Suivante) {
      Courante = Courante->Suivante;
      Courante->Appliquer(ImageCourante);
      long long x0, y0, w, h;
      Courante->RectangleAnnulation(x0, y0, w, h);
      TracerZone(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + w - 1),
                 static_cast<int>(y0 + h - 1));
    }
  } else if (Premiere) {
    Courante = Premiere;
    Courante->Appliquer(ImageCourante);
    TracerImage();
  }
  NonSauve = 1;
}

int CFenetreZoom::EnregistrerOperations() {
  // With no change since the last save or clear, the dialog is skipped and success is returned.
  if (!NonSauve) return 1;
  CFileDialog dialogue(FALSE, ".opr", CheminBase, OFN_HIDEREADONLY, kFiltreOperations);
  if (dialogue.DoModal() != IDOK) return 0;
  const CString chemin = dialogue.GetPathName();
  // The previous file is replaced only by a sequence written whole: a full
  // disk never leaves a prefix that Run would replay as if it were all.
  const bool ecrit = EcrireEnRemplacant(chemin, "wb", [this](std::FILE* f) {
    bool ok = true;
    // Calling the writer before the && keeps writing the remaining operations after a failure
    // while still remembering it. With no current operation only the closing null marker is
    // written.
    if (Courante)
      for (ImageOperation* o = Premiere; o; o = o->Suivante) {
        ok = EcrireOperation(f, o) && ok;
        if (o == Courante) break;
      }
    // The null operation marks the end of the sequence in the file.
    return EcrireOperation(f, nullptr) && ok;
  });
  if (!ecrit) {
    // The sequence stays unsaved (the writer said why): closing the image
    // is then cancelled.
    return 0;
  }
  NonSauve = 0;
  return 1;
}

void CFenetreZoom::ExecuterFichier(const char* chemin) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) return;
  {
    CWaitCursor attente;
    ImageOperation lue;
    // The single read buffer is reused for each record. Each operation is applied even when its
    // copy cannot be appended, so the mask then holds changes the sequence does not record.
    while (LireOperation(f, lue)) {
      lue.Appliquer(ImageCourante);
      if (ImageOperation* o = AjouterOperation()) {
        o->Type = lue.Type;
        o->P1 = lue.P1, o->P2 = lue.P2, o->P3 = lue.P3, o->P4 = lue.P4;
        for (int k = 0; k < 6; ++k) o->B[k] = lue.B[k];
      }
    }
    std::fclose(f);
  }
  // The replayed operations changed the whole mask: both windows show it.
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerImage();
  TracerImage();
}

void CFenetreZoom::InitialiserSequence() {
  ImageCourante.EffacerMasque();
  SupprimerOperations();
  // A cleared sequence counts as saved, so no save is proposed for it.
  NonSauve = 0;
  TracerImage();
}

void CFenetreZoom::OublierPoints() {
  PointDepart[0] = PointDepart[1] = -1;
  DernierPoint[0] = DernierPoint[1] = -1;
}
