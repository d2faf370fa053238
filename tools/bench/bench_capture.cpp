// The screen capture of a full 1920 × 1050 view at JPEG quality 90 (the
// view's surface copied, turned into packed RGB and compressed) beside
// libjpeg-turbo's cjpeg compressing the same pixels from a PPM file at the
// same quality. Interleaved repetitions, medians: our thread CPU time, and
// cjpeg's CPU time as a child process (its start included); the PPM is
// written once, so cjpeg reads it from the page cache. Run from an
// optimised tree: build/bench/tools/bench/bench_capture (cjpeg from
// libjpeg-turbo-progs, which this program installs when missing).
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "platform/PiloteDialogue.h"
#include "platform/WinApp.h"
#include "raster/JpegFile.h"
#include "resources/IdentifiantsBase.h"
#include "shell/CaptureEcran.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

// The view is resized to exactly these dimensions and checked before anything is measured; the
// PPM, every timed capture and the phase breakdown all use them, so both encoders always get the
// same pixel count (1920 × 1050 = 2,016,000 pixels).
constexpr int kLargeur = 1920, kHauteur = 1050;
constexpr int kQualite = 90;
// An odd count, so Mediane returns the single middle value (the fifth of nine sorted times)
// instead of averaging two.
constexpr int kRepetitions = 9;

// Thread CPU time only, so the capture is timed without the other threads of the process; for
// example, 1 s and 250,000,000 ns give 1250 ms.
double CpuFilMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// RUSAGE_CHILDREN only counts children that have been waited for; std::system waits, so the
// difference taken around one call is that call's child CPU, including the shell it starts.
double CpuEnfantsMs() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A map-like picture: filled polygons of many colours and lines across them.
void Peindre(CWnd* vue) {
  CClientDC dc(vue);
  // Fixed seed: every run paints the same picture, so times and file sizes can be compared between
  // runs.
  std::mt19937 g(7);
  std::uniform_int_distribution<int> x(0, kLargeur), y(0, kHauteur), c(0, 255);
  for (int i = 0; i < 3000; ++i) {
    CBrush brosse(RGB(c(g), c(g), c(g)));
    // The previous brush is put back before this one is destroyed at the end of the iteration, so
    // the device context never keeps a destroyed brush selected; the pen loop below does the same.
    CBrush* ancienne = dc.SelectObject(&brosse);
    POINT p[5];
    for (POINT& q : p) q = {x(g), y(g)};
    dc.Polygon(p, 5);
    dc.SelectObject(ancienne);
  }
  for (int i = 0; i < 5000; ++i) {
    CPen plume(PS_SOLID, 1, RGB(c(g), c(g), c(g)));
    CPen* ancienne = dc.SelectObject(&plume);
    dc.MoveTo(x(g), y(g));
    dc.LineTo(x(g), y(g));
    dc.SelectObject(ancienne);
  }
}

// The view's pixels as a binary PPM.
bool EcrirePpm(CWnd* vue, const std::string& chemin) {
  // Copies the client area into a memory bitmap, reads its raw rows and packs them with
  // ReduireCapture. Returns false if the memory DC or bitmap cannot be created, the file cannot be
  // opened, or closing it fails.
  CClientDC dc(vue);
  CDC memoire;
  CBitmap image;
  if (!memoire.CreateCompatibleDC(&dc) || !image.CreateCompatibleBitmap(&dc, kLargeur, kHauteur)) return false;
  CBitmap* ancienne = memoire.SelectObject(&image);
  memoire.BitBlt(0, 0, kLargeur, kHauteur, &dc, 0, 0, SRCCOPY);
  memoire.SelectObject(ancienne);
  BITMAP b{};
  image.GetBitmap(&b);
  // Sized as row stride times height, because rows are bmWidthBytes apart and that stride can
  // exceed the pixel data of one row.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(b.bmWidthBytes) * kHauteur), rvb;
  image.GetBitmapBits(static_cast<DWORD>(pixels.size()), pixels.data());
  int w, h;
  // Factor 1, the same value CapturerFenetre gets in the timed loop, so cjpeg's input holds the
  // pixels our capture encodes; w and h come back for the header.
  ReduireCapture(pixels.data(), b.bmWidthBytes, kLargeur, kHauteur, 1, rvb, w, h);
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) return false;
  // Binary PPM: magic, width and height, maximum sample 255, then the packed RGB bytes.
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  std::fwrite(rvb.data(), 1, rvb.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Installation is attempted only when cjpeg is not found, and the program stops only if both the
  // lookup and the install fail.
  if (std::system("command -v cjpeg >/dev/null 2>&1") != 0 &&
      std::system("apt-get install -y -qq libjpeg-turbo-progs >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "cjpeg is missing and could not be installed\n");
    return 1;
  }
  // The last argument 0 keeps any QT_QPA_PLATFORM already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  plateforme::IsolerInstance("bench");
  plateforme::ScriptModal script;
  script.surImprevue = [](const std::string&) {};
  script.Repondre(IDD_BASE_OUVRIR, [](plateforme::Pilote& p) { p.Cliquer(IDCANCEL); });
  plateforme::DefinirPiloteModal(&script);
  const std::string racine = std::string(VANTREL_SOURCE) + "/data/demo";
  if (!plateforme::ChangerRepertoire(racine.c_str()) || !ApplicationVantrel.InitInstance() || !CadrePrincipal) {
    std::fprintf(stderr, "the program did not start on %s\n", racine.c_str());
    return 1;
  }
  // The scripted answers are only for start-up; the driver is removed before anything is measured.
  plateforme::DefinirPiloteModal(nullptr);
  CView* vue = CadrePrincipal->GetActiveView();
  vue->MoveWindow(0, 0, kLargeur, kHauteur);
  CRect client;
  vue->GetClientRect(&client);
  // A client area of any other size would make the captures differ from the stated 1920 × 1050, so
  // the run stops.
  if (client.Width() != kLargeur || client.Height() != kHauteur) {
    std::fprintf(stderr, "the view is %d x %d\n", client.Width(), client.Height());
    return 1;
  }
  Peindre(vue);
  char modele[] = "/tmp/bench_captureXXXXXX";
  const std::string dossier = mkdtemp(modele);
  // All three files live in a per-run folder that is removed with rm -rf at the end.
  const std::string ppm = dossier + "/vue.ppm", nous = dossier + "/vue.jpg", ref = dossier + "/cjpeg.jpg";
  if (!EcrirePpm(vue, ppm)) return 1;
  const std::string commande = "cjpeg -quality " + std::to_string(kQualite) + " -outfile " + ref + " " + ppm;
  std::vector<double> tNous, tRef;
  // Interleaved: each round times ours and then cjpeg, so slow drift in machine load affects both
  // series alike.
  for (int i = 0; i < kRepetitions; ++i) {
    const double a = CpuFilMs();
    if (!CapturerFenetre(vue, kLargeur, kHauteur, 1, nous.c_str(), kQualite)) return 1;
    tNous.push_back(CpuFilMs() - a);
    const double b = CpuEnfantsMs();
    if (std::system(commande.c_str()) != 0) return 1;
    tRef.push_back(CpuEnfantsMs() - b);
  }
  // Where our time goes, once: the surface copy, the packing, the encoding.
  {
    // Repeats EcrirePpm's copy steps once, timing the copy (t0–t1), the packing (t1–t2) and the
    // encoding (t2–t3); these are single measures, not medians.
    const double t0 = CpuFilMs();
    CClientDC dc(vue);
    CDC memoire;
    CBitmap image;
    memoire.CreateCompatibleDC(&dc);
    image.CreateCompatibleBitmap(&dc, kLargeur, kHauteur);
    CBitmap* ancienne = memoire.SelectObject(&image);
    memoire.BitBlt(0, 0, kLargeur, kHauteur, &dc, 0, 0, SRCCOPY);
    memoire.SelectObject(ancienne);
    BITMAP b{};
    image.GetBitmap(&b);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(b.bmWidthBytes) * kHauteur), rvb;
    image.GetBitmapBits(static_cast<DWORD>(pixels.size()), pixels.data());
    const double t1 = CpuFilMs();
    int w, h;
    ReduireCapture(pixels.data(), b.bmWidthBytes, kLargeur, kHauteur, 1, rvb, w, h);
    const double t2 = CpuFilMs();
    // This write replaces the last timed capture, so the size reported below for ours comes from
    // this file.
    JpegFile::EcrireJpeg(nous.c_str(), rvb.data(), w, h, true, kQualite);
    const double t3 = CpuFilMs();
    std::printf("phases: copy %.2f ms, packing %.2f ms, encoding %.2f ms\n", t1 - t0, t2 - t1, t3 - t2);
  }
  // A ratio above 1 means ours is slower; for example, 30 ms against 20 ms prints 1.50.
  const double mn = Mediane(tNous), mr = Mediane(tRef);
  std::printf("capture 1920x1050 q90: ours %.2f ms (thread CPU), cjpeg %.2f ms (child CPU), ratio ours/cjpeg %.2f\n",
              mn, mr, mn / mr);
  std::FILE* f1 = std::fopen(nous.c_str(), "rb");
  std::FILE* f2 = std::fopen(ref.c_str(), "rb");
  if (f1 && f2) {
    // Seeking to the end makes ftell return each file's length in bytes; sizes are printed only if
    // both files opened.
    std::fseek(f1, 0, SEEK_END);
    std::fseek(f2, 0, SEEK_END);
    std::printf("sizes: ours %ld bytes, cjpeg %ld bytes (%d repetitions, interleaved, medians)\n", std::ftell(f1),
                std::ftell(f2), kRepetitions);
  }
  if (f1) std::fclose(f1);
  if (f2) std::fclose(f2);
  std::system(("rm -rf " + dossier).c_str());
  CadrePrincipal->DestroyWindow();
  ApplicationVantrel.ExitInstance();
  plateforme::TerminerQt();
  return 0;
}
