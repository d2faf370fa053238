// Run-time classes of the class library: a class declared dynamically
// creatable can be built from its CRuntimeClass (the document template
// builds the document, the frame and the view this way).
#pragma once

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();
  // The version of a serialisable class's stored form (0xFFFF: not serialisable).
  unsigned m_wSchema = 0xFFFF;
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define RUNTIME_CLASS(nomClasse) (&nomClasse::classe##nomClasse)

#define DECLARE_DYNCREATE(nomClasse)              \
 public:                                          \
  static const CRuntimeClass classe##nomClasse;  \
  static CObject* CreateObject();                 \
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classe##nomClasse; }

#define IMPLEMENT_DYNCREATE(nomClasse, classeBase)                                         \
  CObject* nomClasse::CreateObject() { return new nomClasse; }                             \
  const CRuntimeClass nomClasse::classe##nomClasse = {#nomClasse, &nomClasse::CreateObject};

// A dynamically creatable class that also reads and writes itself through an
// archive, with the version of its stored form.
#define DECLARE_SERIAL(nomClasse) DECLARE_DYNCREATE(nomClasse)

#define IMPLEMENT_SERIAL(nomClasse, classeBase, schema)                        \
  CObject* nomClasse::CreateObject() { return new nomClasse; }                  \
  const CRuntimeClass nomClasse::classe##nomClasse = {#nomClasse, &nomClasse::CreateObject, schema};
