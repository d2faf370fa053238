#include "shell/ObjetsGlobaux.h"

int main(int argc, char** argv) {
  // The application object registers itself when the process-wide objects
  // are built; naming it here also links them in.
  if (AfxGetApp() != &ApplicationVantrel) return 1;
  return AfxWinMain(argc, argv);
}
