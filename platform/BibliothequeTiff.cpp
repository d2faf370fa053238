#include "platform/BibliothequeTiff.h"

#include "platform/BibliothequeDifferee.h"

namespace plateforme {

namespace {

const FonctionsTiff* Charger() {
  // The run-time name of the library the headers belong to
  // (platform/CMakeLists.txt reads it from the library found at
  // configuration).
  void* bibliotheque = OuvrirBibliotheque(VANTREL_BIBLIOTHEQUE_TIFF);
  if (!bibliotheque) return nullptr;
  static FonctionsTiff f;
  const bool complet = Resoudre(bibliotheque, "TIFFOpen", f.Open) &&
                       Resoudre(bibliotheque, "TIFFClientOpen", f.ClientOpen) &&
                       Resoudre(bibliotheque, "TIFFClose", f.Close) &&
                       Resoudre(bibliotheque, "TIFFGetField", f.GetField) &&
                       Resoudre(bibliotheque, "TIFFRGBAImageOK", f.RGBAImageOK) &&
                       Resoudre(bibliotheque, "TIFFReadRGBAImage", f.ReadRGBAImage) &&
                       Resoudre(bibliotheque, "TIFFReadRGBAImageOriented", f.ReadRGBAImageOriented) &&
                       Resoudre(bibliotheque, "TIFFSetErrorHandler", f.SetErrorHandler) &&
                       Resoudre(bibliotheque, "TIFFSetWarningHandler", f.SetWarningHandler) &&
                       Resoudre(bibliotheque, "TIFFIsTiled", f.IsTiled) &&
                       Resoudre(bibliotheque, "TIFFNumberOfStrips", f.NumberOfStrips) &&
                       Resoudre(bibliotheque, "TIFFNumberOfTiles", f.NumberOfTiles) &&
                       Resoudre(bibliotheque, "TIFFGetStrileOffset", f.GetStrileOffset) &&
                       Resoudre(bibliotheque, "TIFFGetStrileByteCount", f.GetStrileByteCount);
  return complet ? &f : nullptr;
}

}  // namespace

const FonctionsTiff* Tiff() {
  static const FonctionsTiff* const fonctions = Charger();
  return fonctions;
}

bool DonneesTiffDansFichier(const FonctionsTiff& t, TIFF* tif, unsigned long long taille) {
  const uint32_t nombre = t.IsTiled(tif) ? t.NumberOfTiles(tif) : t.NumberOfStrips(tif);
  for (uint32_t i = 0; i < nombre; ++i) {
    const uint64_t debut = t.GetStrileOffset(tif, i), octets = t.GetStrileByteCount(tif, i);
    if (debut > taille || octets > taille - debut) return false;
  }
  return true;
}

}  // namespace plateforme
