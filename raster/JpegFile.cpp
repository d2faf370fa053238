#include "raster/JpegFile.h"

#include "commun/EcritureRemplacement.h"
#include "platform/BornesJpeg.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace JpegFile {

namespace {

// The caption of the box that ends a read or a write.
constexpr const char* TitreErreurFatale = "JPEG Fatal Error";

// libjpeg's standard error manager followed by the recovery point.
struct EnregistrementErreur {
  jpeg_error_mgr standard;
  std::jmp_buf retour;
};

// A file that ends before its image data does is refused, not shown half grey.
void MessageLibjpeg(j_common_ptr codec, int niveau) {
  if (niveau == -1 && codec->err->msg_code == JWRN_JPEG_EOF) SortieErreurFatale(codec);
  if (niveau == -1) codec->err->num_warnings++;
}

// Bytes of the picture allocated at first; it grows as rows come.
constexpr std::size_t kOctetsPremieresLignes = 4u << 20;

// Whether a marker met inside a scan's data ends it: any but the restart
// markers placed between its intervals.
bool FinDeDonnees(int marqueur) { return marqueur != 0 && (marqueur < JPEG_RST0 || marqueur > JPEG_RST0 + 7); }

void AfficherMemoireManquante(unsigned long long octets) {
  char texte[256];
  std::snprintf(texte, sizeof texte, "Not enough memory on this computer (%d Mb needed) !",
                static_cast<int>(octets / 1048576));
  AfxMessageBox(texte, MB_ICONSTOP);
}

void Preparer(EnregistrementErreur& erreur) {
  jpeg_std_error(&erreur.standard);
  erreur.standard.error_exit = [](j_common_ptr c) { SortieErreurFatale(c); };
  erreur.standard.emit_message = MessageLibjpeg;
}

}  // namespace

void SortieErreurFatale(jpeg_common_struct* codec) {
  char texte[JMSG_LENGTH_MAX + 1] = {0};
  (*codec->err->format_message)(codec, texte);
  plateforme::AfficherBoiteMessage(texte, TitreErreurFatale, MB_OK | MB_ICONSTOP);
  auto* erreur = reinterpret_cast<EnregistrementErreur*>(codec->err);
  std::longjmp(erreur->retour, 1);
}

void CopierLigneRgb(BYTE* tampon, const BYTE* ligne, int largeur, int r) {
  std::memcpy(tampon + static_cast<std::size_t>(r) * largeur * 3, ligne, static_cast<std::size_t>(largeur) * 3);
}

void CopierLigneGris(BYTE* tampon, const BYTE* ligne, int largeur, int r) {
  BYTE* p = tampon + static_cast<std::size_t>(r) * largeur * 3;
  for (int x = 0; x < largeur; ++x, p += 3) p[0] = p[1] = p[2] = ligne[x];
}

namespace {

// Adobe's inverted CMYK (the form libjpeg delivers) to R G B.
void CopierLigneCmjn(BYTE* tampon, const BYTE* ligne, int largeur, int r) {
  BYTE* p = tampon + static_cast<std::size_t>(r) * largeur * 3;
  for (int x = 0; x < largeur; ++x, p += 3, ligne += 4) {
    p[0] = static_cast<BYTE>(ligne[0] * ligne[3] / 255);
    p[1] = static_cast<BYTE>(ligne[1] * ligne[3] / 255);
    p[2] = static_cast<BYTE>(ligne[2] * ligne[3] / 255);
  }
}

}  // namespace

BYTE* LireJpeg(const char* chemin, int* largeur, int* hauteur) {
  *largeur = 0;
  *hauteur = 0;
  std::FILE* fichier = plateforme::OuvrirFichier(chemin, "rb");
  if (!fichier) {
    char texte[1024];
    std::snprintf(texte, sizeof texte, "JPEG :\nCan't open %s\n", chemin);
    AfxMessageBox(texte);
    return nullptr;
  }
  jpeg_decompress_struct codec;
  EnregistrementErreur erreur;
  codec.err = &erreur.standard;
  Preparer(erreur);
  // Kept volatile: read again after a jump back from libjpeg.
  BYTE* volatile tampon = nullptr;
  if (setjmp(erreur.retour)) {
    jpeg_destroy_decompress(&codec);
    std::fclose(fichier);
    std::free(tampon);
    *largeur = 0;
    *hauteur = 0;
    return nullptr;
  }
  jpeg_create_decompress(&codec);
  jpeg_stdio_src(&codec, fichier);
  jpeg_read_header(&codec, TRUE);
  if (codec.jpeg_color_space == JCS_YCCK) codec.out_color_space = JCS_CMYK;
  // The size comes from the header alone: a few hundred bytes may announce
  // a picture of gigabytes, which libjpeg would decode whole (data missing
  // at a marker is only a warning, filled in grey). Refused before anything
  // is allocated, beyond the ceiling of the other image readers; the
  // coefficients libjpeg holds for a picture of several scans count with
  // it.
  jpeg_calc_output_dimensions(&codec);
  const unsigned long long image = 3ULL * codec.output_width * codec.output_height;
  const auto admise = [&codec, fichier](unsigned long long octets) {
    if (plateforme::TailleImageAdmise(octets)) return true;
    char texte[160];
    std::snprintf(texte, sizeof texte, "Image too large: %u x %u pixels", codec.output_width, codec.output_height);
    plateforme::AfficherBoiteMessage(texte, TitreErreurFatale, MB_OK | MB_ICONSTOP);
    jpeg_destroy_decompress(&codec);
    std::fclose(fichier);
    return false;
  };
  if (!admise(image)) return nullptr;
  // Scans whose data are too short for a picture that would fit (known
  // from the file before libjpeg allocates the coefficients of a
  // progressive picture or this reader its rows; headers, other segments
  // and empty scans gain nothing): the message of a file cut short. More
  // scans than libjpeg's progressions take by far, or a scan whose
  // components libjpeg would not find: said so. A file that cannot be read
  // twice (a pipe) is not judged.
  using plateforme::BalayagesJpeg;
  const BalayagesJpeg::Verdict balayages =
      plateforme::TailleFlux(fichier) >= 0 ? BalayagesJpeg::Juger(fichier) : BalayagesJpeg::Verdict::Admis;
  if (balayages == BalayagesJpeg::Verdict::DonneesCourtes) WARNMS(&codec, JWRN_JPEG_EOF);
  if (balayages == BalayagesJpeg::Verdict::TropDeBalayages ||
      balayages == BalayagesJpeg::Verdict::ComposanteIntrouvable) {
    char texte[160] = "Invalid component ID in SOS";
    if (balayages == BalayagesJpeg::Verdict::TropDeBalayages)
      std::snprintf(texte, sizeof texte, "Too many scans in this JPEG file (more than %d)",
                    BalayagesJpeg::kBalayagesMaximum);
    plateforme::AfficherBoiteMessage(texte, TitreErreurFatale, MB_OK | MB_ICONSTOP);
    jpeg_destroy_decompress(&codec);
    std::fclose(fichier);
    return nullptr;
  }
  if (!admise(image + plateforme::OctetsCoefficientsJpeg(codec))) return nullptr;
  jpeg_start_decompress(&codec);
  int composantes = codec.output_components;
  const std::size_t octetsLigne = 3U * static_cast<std::size_t>(codec.output_width);
  int l = static_cast<int>(codec.output_width), h = static_cast<int>(codec.output_height);
  // The picture grows with the rows decoded, doubling: data that end early
  // (which arithmetic coding does not show in the file's size) cost only
  // the rows they held.
  std::size_t lignesAllouees = 0;
  const auto agrandir = [&](std::size_t lignes) {
    BYTE* plus = static_cast<BYTE*>(std::realloc(tampon, lignes * octetsLigne));
    if (!plus) return false;
    tampon = plus;
    lignesAllouees = lignes;
    return true;
  };
  if (image == 0 || image > std::numeric_limits<std::size_t>::max() ||
      !agrandir(std::min<std::size_t>(h, std::max<std::size_t>(1, kOctetsPremieresLignes / octetsLigne)))) {
    AfficherMemoireManquante(image);
    jpeg_destroy_decompress(&codec);
    std::fclose(fichier);
    return nullptr;
  }
  // A marker met by the decoder while more than the last bands of blocks
  // remain to be put out is data ended early, which libjpeg would fill in
  // grey to the bottom. The rows put out lag the bands decoded by up to two
  // bands (smoothed upsampling needs the band below).
  const JDIMENSION lignesFinales = static_cast<JDIMENSION>(3 * codec.max_v_samp_factor * DCTSIZE);
  const bool unSeulBalayage = !jpeg_has_multiple_scans(&codec);
  JSAMPARRAY ligne = (*codec.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&codec), JPOOL_IMAGE,
                                                 codec.output_width * static_cast<JDIMENSION>(composantes), 1);
  while (codec.output_scanline < codec.output_height) {
    int r = static_cast<int>(codec.output_scanline);
    if (static_cast<std::size_t>(r) == lignesAllouees &&
        !agrandir(std::min<std::size_t>(h, 2 * lignesAllouees))) {
      AfficherMemoireManquante(image);
      jpeg_destroy_decompress(&codec);
      std::fclose(fichier);
      std::free(tampon);
      return nullptr;
    }
    jpeg_read_scanlines(&codec, ligne, 1);
    if (composantes == 3) CopierLigneRgb(tampon, ligne[0], l, r);
    else if (composantes == 1) CopierLigneGris(tampon, ligne[0], l, r);
    else if (composantes == 4) CopierLigneCmjn(tampon, ligne[0], l, r);
    else std::memset(tampon + static_cast<std::size_t>(r) * l * 3, 0, static_cast<std::size_t>(l) * 3);
    if (unSeulBalayage && FinDeDonnees(codec.unread_marker) &&
        codec.output_height - codec.output_scanline > lignesFinales)
      WARNMS(&codec, JWRN_JPEG_EOF);
  }
  jpeg_finish_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  std::fclose(fichier);
  *largeur = l;
  *hauteur = h;
  return tampon;
}

bool EcrireJpeg(const char* chemin, const BYTE* tampon, int largeur, int hauteur, bool couleur, int qualite) {
  if (!tampon || largeur <= 0 || hauteur <= 0) return false;
  BYTE* volatile gris = nullptr;
  if (!couleur) {
    gris = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(largeur) * hauteur));
    if (!gris) {
      AfxMessageBox("Memory error");
      return false;
    }
    const BYTE* p = tampon;
    for (std::size_t i = 0; i < static_cast<std::size_t>(largeur) * hauteur; ++i, p += 3)
      gris[i] = static_cast<BYTE>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
  }
  jpeg_compress_struct codec;
  EnregistrementErreur erreur;
  codec.err = &erreur.standard;
  Preparer(erreur);
  // Written through the platform's door: the file takes its name only once
  // the image is whole. Made before the recovery point, which a failure
  // of libjpeg jumps back to, so that what it holds is still there then.
  const auto sortie = std::make_unique<plateforme::FichierRemplace>();
  if (setjmp(erreur.retour)) {
    jpeg_destroy_compress(&codec);
    sortie->Abandonner();
    std::free(gris);
    return false;
  }
  jpeg_create_compress(&codec);
  std::FILE* fichier = sortie->Ouvrir(chemin, "wb");
  if (!fichier) {
    // What stood in the way, or the cause, naming the file.
    DireEchecEcriture(sortie->Echec());
    jpeg_destroy_compress(&codec);
    std::free(gris);
    return false;
  }
  jpeg_stdio_dest(&codec, fichier);
  codec.image_width = static_cast<JDIMENSION>(largeur);
  codec.image_height = static_cast<JDIMENSION>(hauteur);
  codec.input_components = couleur ? 3 : 1;
  codec.in_color_space = couleur ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, qualite, TRUE);
  jpeg_start_compress(&codec, TRUE);
  std::size_t pas = static_cast<std::size_t>(largeur) * (couleur ? 3 : 1);
  const BYTE* source = couleur ? tampon : gris;
  while (codec.next_scanline < codec.image_height) {
    JSAMPROW ligne = const_cast<JSAMPROW>(source + codec.next_scanline * pas);
    jpeg_write_scanlines(&codec, &ligne, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::free(gris);
  if (!sortie->Valider()) {
    DireEchecEcriture(sortie->Echec());
    return false;
  }
  DireNonConfirme(sortie->Echec());
  return true;
}

bool InverserLignes(BYTE* tampon, UINT octetsParLigne, UINT lignes) {
  if (!tampon) return false;
  BYTE* a = static_cast<BYTE*>(std::malloc(octetsParLigne ? octetsParLigne : 1));
  BYTE* b = static_cast<BYTE*>(std::malloc(octetsParLigne ? octetsParLigne : 1));
  if (!a || !b) {
    std::free(a);
    std::free(b);
    return false;
  }
  for (UINT i = 0; i < (lignes + 1) / 2; ++i) {
    BYTE* haut = tampon + static_cast<std::size_t>(i) * octetsParLigne;
    BYTE* bas = tampon + static_cast<std::size_t>(lignes - 1 - i) * octetsParLigne;
    std::memcpy(a, haut, octetsParLigne);
    std::memcpy(b, bas, octetsParLigne);
    std::memcpy(haut, b, octetsParLigne);
    std::memcpy(bas, a, octetsParLigne);
  }
  std::free(a);
  std::free(b);
  return true;
}

bool PermuterRougeBleu(BYTE* tampon, UINT largeur, UINT hauteur) {
  if (!tampon) return false;
  BYTE* p = tampon;
  for (std::size_t i = 0; i < static_cast<std::size_t>(largeur) * hauteur; ++i, p += 3) {
    BYTE t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
  return true;
}

}  // namespace JpegFile
