/*
 * Replays recorded mask operations on a CImageVectorisation and converts them to and from lines of
 * an operation file. Appliquer switches on Type to one image method. It passes P1 to P4 as a
 * rectangle, a line or a pixel, and B as that method's parameters. AppliquerDecoupee narrows the
 * image's write clip, reruns the operation inside it, and then puts the previous clip back. The
 * rectangle it is given comes from RectangleAnnulation. EcrireOperation and LireOperation share
 * one text line: five decimal integers, then six raw bytes, each after a single blank.
 */
#include "raster/ImageOperation.h"

#include "raster/ImageVectorisation.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

// Assigning a default object also nulls Suivante and Precedente. The neighbours' links are not
// touched, so they still point here.
void ImageOperation::Initialiser() { *this = ImageOperation(); }

void ImageOperation::Appliquer(CImageVectorisation& image) const {
  switch (Type) {
    case kOperationPixel:
      // Coordinates outside the image are ignored. The index is widened first because P2 * Largeur
      // can exceed int, for example 50000 * 50000.
      if (image.Masque && P1 >= 0 && P2 >= 0 && P1 < image.Largeur && P2 < image.Hauteur)
        image.Masque[static_cast<long long>(P2) * image.Largeur + P1] = B[0];
      break;
    case kOperationLigne:
      image.TracerLigneMasque(P1, P2, P3, P4, B[0]);
      break;
    case kOperationSelectionRvb:
      image.SelectionnerRvb(P1, P2, P3, P4, B[0], B[1], B[2], B[3], B[4], B[5]);
      break;
    case kOperationSelectionTsl:
      image.SelectionnerTsl(P1, P2, P3, P4, B[0], B[1], B[2], B[3], B[4], B[5]);
      break;
    case kOperationRejetRvb:
      image.RejeterRvb(P1, P2, P3, P4, B[0], B[1], B[2], B[3], B[4], B[5]);
      break;
    case kOperationRejetTsl:
      image.RejeterTsl(P1, P2, P3, P4, B[0], B[1], B[2], B[3], B[4], B[5]);
      break;
    case kOperationEffacerRectangle:
      image.EffacerRectangle(P1, P2, P3, P4);
      break;
    case kOperationPixelsIsoles:
      // B[0] picks the variant. Any value other than 1 or 2 leaves the mask unchanged.
      if (B[0] == 1) image.NettoyerPixelsIsoles3(P1, P2, P3, P4);
      else if (B[0] == 2) image.NettoyerPixelsIsoles4(P1, P2, P3, P4);
      break;
    case kOperationLissage:
      image.Lisser(P1, P2, P3, P4);
      break;
    case kOperationPretraitement:
      image.PretraiterSquelette(P1, P2, P3, P4);
      break;
    case kOperationSquelette:
      image.Squelettiser(P1, P2, P3, P4);
      break;
    case kOperationEscaliers:
      image.SupprimerEscaliers(P1, P2, P3, P4);
      break;
    case kOperationTrous:
      image.SupprimerTrous(P1, P2, P3, P4, B[0]);
      break;
    case kOperationEbarbage:
      image.Ebarber(P1, P2, P3, P4, B[0], B[1]);
      break;
    case kOperationJonction:
      image.JoindreExtremites(P1, P2, P3, P4, B[0]);
      break;
    case kOperationCoupureNoeuds:
      // Only B[0] is used here: node cutting covers the whole image, not the recorded rectangle.
      image.CouperNoeuds(B[0]);
      break;
    // Unknown types, including the type 0 of the terminating line, do nothing.
    default:
      break;
  }
}

void ImageOperation::AppliquerDecoupee(CImageVectorisation& image, int x, int y, int w, int h) const {
  if (w < 1 || h < 1) return;
  // Every write of the operation stays inside the clip; what it reads
  // outside is the mask as it is now.
  const CImageVectorisation::Decoupe avant = image.DecoupeEcriture;
  // The clip holds inclusive last column and row, capped at INT_MAX. For example, x = 10 and w = 5
  // give columns 10 to 14.
  image.DecoupeEcriture = {x, y, static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(x) + w - 1)),
                           static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(y) + h - 1))};
  switch (Type) {
    case kOperationPixel:
      // A pixel changes nothing outside the clip.
      if (image.DecoupeEcriture.Contient(P1, P2)) Appliquer(image);
      break;
    case kOperationLigne:
    case kOperationEffacerRectangle:
    case kOperationCoupureNoeuds:
      // These operations keep their own geometry. Only the write clip keeps their changes inside
      // the rectangle.
      Appliquer(image);
      break;
    default: {
      ImageOperation decoupee = *this;
      // A copy is rerun over the clip rectangle instead of its recorded one, so *this stays
      // unchanged.
      decoupee.P1 = x, decoupee.P2 = y, decoupee.P3 = w, decoupee.P4 = h;
      decoupee.Appliquer(image);
      break;
    }
  }
  // The caller's clip is restored for any later write.
  image.DecoupeEcriture = avant;
}

void ImageOperation::RectangleAnnulation(long long& x0, long long& y0, long long& w, long long& h) const {
  if (Type == kOperationLigne) {
    // A line runs from (P1, P2) by (P3, P4). For example, P1 = 10 and P3 = -4 give x0 = 6 and w =
    // 5, which is columns 6 to 10 with both ends included.
    x0 = std::min<long long>(P1, static_cast<long long>(P1) + P3);
    y0 = std::min<long long>(P2, static_cast<long long>(P2) + P4);
    w = std::llabs(static_cast<long long>(P3)) + 1;
    h = std::llabs(static_cast<long long>(P4)) + 1;
    return;
  }
  x0 = P1, y0 = P2, w = P3, h = P4;
}

bool EcrireOperation(std::FILE* f, const ImageOperation* o) {
  // The zero line has type 0, which LireOperation refuses, so it ends a file. Its six bytes are
  // written as NUL characters.
  const ImageOperation zero;
  if (!o) o = &zero;
  // The result is true when fprintf reports characters written and false on its negative error
  // return.
  return std::fprintf(f, "%d %d %d %d %d %c %c %c %c %c %c\n", static_cast<int>(o->Type), o->P1, o->P2, o->P3, o->P4,
                      o->B[0], o->B[1], o->B[2], o->B[3], o->B[4], o->B[5]) > 0;
}

namespace {

// A decimal integer after white space, as an int; false when there is none
// or it does not fit. Only the first field of a line may be looked for on a
// following line: a line short of fields ends the reading.
bool LireEntier(std::FILE* f, int& valeur, bool premier) {
  int c = std::fgetc(f);
  while (c != EOF && std::isspace(c) && (premier || c != '\n')) c = std::fgetc(f);
  bool negatif = false;
  if (c == '-' || c == '+') {
    negatif = c == '-';
    c = std::fgetc(f);
  }
  // A sign with no digit after it fails, for example "-" alone.
  if (c == EOF || !std::isdigit(c)) return false;
  long long v = 0;
  while (c != EOF && std::isdigit(c)) {
    v = v * 10 + (c - '0');
    // The cap lets -2147483648 be read, and it stops larger magnitudes before the accumulator can
    // grow.
    if (v > 2147483648LL) return false;
    c = std::fgetc(f);
  }
  // The terminator is pushed back so the blank before the first byte is still there for
  // LireOperation.
  if (c != EOF) std::ungetc(c, f);
  v = negatif ? -v : v;
  // A positive 2147483648 passes the digit loop and is refused here.
  if (v < INT_MIN || v > INT_MAX) return false;
  valeur = static_cast<int>(v);
  return true;
}

}  // namespace

bool LireOperation(std::FILE* f, ImageOperation& o) {
  int v[5];
  for (int k = 0; k < 5; ++k)
    if (!LireEntier(f, v[k], k == 0)) return false;
  // The bytes go straight into o, so a failed read can leave o.B changed while Type and P1 to P4
  // keep their old values.
  for (BYTE& b : o.B) {
    // The byte after the blank may be any value, even a blank or a newline. Only end of file
    // fails.
    const int blanc = std::fgetc(f), octet = std::fgetc(f);
    if (blanc != ' ' || octet == EOF) return false;
    b = static_cast<BYTE>(octet);
  }
  // One character is consumed without being checked.
  std::fgetc(f);  // the line end
  // The type is checked only after the whole line is consumed, so the stream stays on the next
  // line even when 0 is refused.
  if (v[0] <= 0) return false;
  o.Type = static_cast<std::uint32_t>(v[0]);
  o.P1 = v[1], o.P2 = v[2], o.P3 = v[3], o.P4 = v[4];
  return true;
}
