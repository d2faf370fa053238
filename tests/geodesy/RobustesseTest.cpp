// Hostile projection files: .prj texts cut, garbled or holding numbers that
// are none, the 20-line parameter vector damaged, absurd EPSG codes. A
// reader either refuses or leaves a projection whose parameters are numbers.
#include "geodesy/CrsEpsg.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

// A complete UTM zone text; the tests cut it, garble it or replace its parameter values.
const char* const PrjUtm =
    "PROJCS[\"WGS_1984_UTM_Zone_31N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],"
    "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

// A Lambert conic text with another spheroid, giving the cutting and garbling a second shape of
// text.
const char* const PrjLambert =
    "PROJCS[\"L\",GEOGCS[\"G\",DATUM[\"D_x\",SPHEROID[\"Clarke_1880_IGN\",6378249.2,293.4660212936269]]],"
    "PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"False_Easting\",600000.0],PARAMETER[\"False_Northing\","
    "200000.0],PARAMETER[\"Central_Meridian\",2.337229166666667],PARAMETER[\"Standard_Parallel_1\",45.89891888888889],"
    "PARAMETER[\"Standard_Parallel_2\",47.69601444444444],PARAMETER[\"Latitude_Of_Origin\",46.8],UNIT[\"Meter\",1.0]]";

// Every numeric parameter and both ellipsoid values must be finite; a NaN or infinity in any of
// them fails the test.
void VerifierNombres(const CProjection& p) {
  const double valeurs[] = {p.MeridienCentral,    p.FacteurEchelle,       p.ColatitudeOrigine,
                            p.ColatitudeParallele1, p.ColatitudeParallele2, p.FausseAbscisse,
                            p.FausseOrdonnee,     p.Ellipsoide.DemiGrandAxe, p.Ellipsoide.E2};
  for (double v : valeurs) EXPECT_TRUE(std::isfinite(v)) << v;
}

// Every truncation and seeded garbling of two real .prj texts.
TEST(RobustessePrj, TextesCoupesEtBrouilles) {
  const std::string chemin = test::Temporaire() + "/essai.prj";
  // A fixed seed makes the garbled texts the same on every run.
  std::mt19937 alea(31);
  for (const std::string& original : {std::string(PrjUtm), std::string(PrjLambert)}) {
    std::vector<std::string> textes;
    // Prefixes every 5 characters, from the empty text up, cut the text in the middle of tokens.
    for (std::size_t n = 0; n < original.size(); n += 5) textes.push_back(original.substr(0, n));
    for (int essai = 0; essai < 200; ++essai) {
      std::string t = original;
      // Three random positions each get one character of this literal; index 11 picks its
      // terminating NUL, so zero bytes are written into the text too.
      for (int k = 0; k < 3; ++k) t[alea() % t.size()] = "[],\"0.-e9\n\xff"[alea() % 12];
      textes.push_back(t);
    }
    for (const std::string& t : textes) {
      SCOPED_TRACE(t);
      test::EcrireOctets(chemin, t);
      CProjection p;
      // A refused file places no requirement on p; only an accepted one must hold numbers.
      if (LirePrj(p, chemin.c_str())) VerifierNombres(p);
      CDatum d;
      // The datum's read result is ignored: its ellipsoid must stay finite either way.
      d.LirePrj(chemin.c_str());
      EXPECT_TRUE(std::isfinite(d.Ellipsoide.DemiGrandAxe) && std::isfinite(d.Ellipsoide.E2));
    }
  }
}

// Parameters that are no numbers: the parameter is not taken.
TEST(RobustessePrj, ParametresQuiNeSontPasDesNombres) {
  const std::string chemin = test::Temporaire() + "/essai.prj";
  const char* const valeurs[] = {"nan", "inf", "-infinity", "1e999", "-1e400", "NAN(0x1)"};
  for (const char* parametre : {"Central_Meridian", "Scale_Factor", "False_Easting", "Latitude_Of_Origin"}) {
    for (const char* v : valeurs) {
      std::string t = PrjUtm;
      // The value starts two characters after the name, past the closing quote and the comma: for
      // Central_Meridian the 3.0 is replaced up to the next ].
      const std::size_t p = t.find(parametre) + std::strlen(parametre) + 2;
      t.replace(p, t.find(']', p) - p, v);
      SCOPED_TRACE(t);
      test::EcrireOctets(chemin, t);
      CProjection projection;
      LirePrj(projection, chemin.c_str());
      // Whether LirePrj succeeds or not, the rejected value must not reach the record.
      VerifierNombres(projection);
    }
  }
  for (const char* spheroide : {"SPHEROID[\"x\",nan,298.25]", "SPHEROID[\"x\",6378137,inf]",
                                "SPHEROID[\"x\",-1e999,-0.0]", "SPHEROID[\"x\",0,-1]", "SPHEROID[\"x\",1e300,1e-300]",
                                "SPHEROID[\"x\",6378137,0.5]"}) {
    SCOPED_TRACE(spheroide);
    // A bare GEOGCS text, read for its ellipsoid alone.
    test::EcrireOctets(chemin, std::string("GEOGCS[\"g\",DATUM[\"D_x\",") + spheroide + "]]");
    CEllipsoide e;
    LirePrjEllipsoide(e, chemin.c_str());
    // Beyond being finite, E2 must lie in [0, 1) whatever the two spheroid numbers were.
    EXPECT_TRUE(std::isfinite(e.DemiGrandAxe) && std::isfinite(e.E2) && e.E2 >= 0 && e.E2 < 1);
  }
}

// Odd files: empty, a directory, a 100 KB line without its end, binary.
TEST(RobustessePrj, FichiersBizarres) {
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/vide.prj", "");
  // A directory carrying a .prj name, so the path exists but is no file.
  std::filesystem::create_directory(d + "/dossier.prj");
  // 100000 opening brackets ahead of a valid text, with no line end.
  test::EcrireOctets(d + "/long.prj", std::string(100000, '[') + PrjUtm);
  // The explicit length keeps the embedded NUL and the bytes after it, which the const char*
  // constructor alone would stop at.
  test::EcrireOctets(d + "/bin.prj", std::string("PROJECTION[\"Mercator\0\"]PARAMETER[\"Central_Meridian\",", 53));
  // absent.prj is never written, so that read meets a missing file.
  for (const char* nom : {"vide.prj", "dossier.prj", "long.prj", "bin.prj", "absent.prj"}) {
    SCOPED_TRACE(nom);
    CProjection p;
    if (LirePrj(p, (d + "/" + nom).c_str())) VerifierNombres(p);
  }
}

// The 20-value vector: values that are no numbers make the read fail and
// leave the projection unchanged.
TEST(RobustesseVecteur, ValeursAbsurdes) {
  const std::string chemin = test::Temporaire() + "/vecteur.txt";
  // Builds 20 CRLF-ended lines, 2 then 6378137 then zeros, with line i replaced by v.
  auto fichier = [](int i, const char* v) {
    std::string t;
    for (int k = 0; k < 20; ++k)
      t += (k == i ? std::string(v) : std::string(k == 0 ? "2" : k == 1 ? "6378137" : "0")) + "\r\n";
    return t;
  };
  struct Cas {
    std::string texte;
    bool lu;
  };
  // Huge but finite values are expected to be read, while a NaN, an infinity, an overflowing
  // value, a 100000-digit line, text, or 1 or -0.1 at index 2 refuse the read where 0.5 passes.
  const std::vector<Cas> cas = {
      {fichier(3, "nan"), false},       {fichier(4, "inf"), false},          {fichier(1, "1e999"), false},
      {fichier(8, "-INFINITY"), false}, {fichier(0, "99999999999"), true},    {fichier(19, "1e308"), true},
      {std::string(100000, '1'), false}, {fichier(5, "x"), false},          {fichier(2, "0.5"), true},
      {fichier(2, "1"), false},         {fichier(2, "-0.1"), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte.substr(0, 60));
    test::EcrireOctets(chemin, c.texte);
    CProjection p;
    // A UTM record with false northing 2 marks the state before the read, so a refused read can be
    // seen to change nothing.
    p.DefinirType(CProjection::TypeUtm);
    p.DefinirFausseOrigine(1, 2);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
    ASSERT_NE(f, nullptr);
    // LireVecteur returns -1 on a refused read.
    EXPECT_EQ(p.LireVecteur(f) != -1, c.lu);
    std::fclose(f);
    if (!c.lu) {
      EXPECT_EQ(p.FausseOrdonnee, 2);
    }
    VerifierNombres(p);
  }
}

// Any integer as a CRS code: held or refused, never a half-filled record.
TEST(RobustesseEpsg, CodesAbsurdes) {
  // Extremes, small values and codes in and around common ranges; each must leave finite
  // parameters.
  const int codes[] = {INT_MIN, -1, 0, 1, 2000, 4326, 32631, 32661, 32700, 32800, 16000, 999999, INT_MAX};
  for (int code : codes) {
    SCOPED_TRACE(code);
    CDatum d;
    CProjection p;
    AppliquerCrsEpsg(code, d, p);
    VerifierNombres(p);
    int datum = 0, conversion = 0;
    // Only that decomposition returns is checked; its outputs are ignored.
    DecomposerCrsEpsg(code, datum, conversion);
    CProjection q;
    DefinirParConversionEpsg(q, code);
    VerifierNombres(q);
  }
  // A seeded run of 3000 codes; % keeps the sign, so the reduced codes span -39999 to 39999.
  std::mt19937 alea(5);
  for (int i = 0; i < 3000; ++i) {
    const int code = static_cast<int>(alea());
    CDatum d;
    CProjection p;
    AppliquerCrsEpsg(code % 40000, d, p);
    // The second call reuses the records the first one filled.
    AppliquerCrsEpsg(code, d, p);
  }
}

}  // namespace
