// CObject and CRuntimeClass: run-time class records so that frames and splitters can create
// a view by its class (RUNTIME_CLASS(CGameView)) and code can ask IsKindOf.
// A class declares DECLARE_DYNAMIC(cls) or DECLARE_DYNCREATE(cls) in its body and
// IMPLEMENT_DYNAMIC(cls, base) / IMPLEMENT_DYNCREATE(cls, base) in one source file.
// Records register by name while their module is loaded (a plug-in that is unloaded takes
// its records with it); the same name in two modules resolves to the one loaded last.
#pragma once

#include "platform/win/win_types.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  CObject* (*m_pfnCreateObject)();  // null: not creatable by the framework
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class is not creatable.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  // The registered record of that name, or null.
  static const CRuntimeClass* FromName(const char* className);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
};

namespace platform::ui {

// Keeps a record in the by-name registry for as long as the object lives (one static per class).
class RuntimeClassRegistration {
 public:
  explicit RuntimeClassRegistration(const CRuntimeClass* cls);
  ~RuntimeClassRegistration();
  RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
  RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

 private:
  const CRuntimeClass* m_Class;
};

}  // namespace platform::ui

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)             \
 public:                                 \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define DRAVO_IMPLEMENT_RUNTIMECLASS(cls, base, create)                               \
  const CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), create, \
                                         RUNTIME_CLASS(base)};                        \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }    \
  static const ::platform::ui::RuntimeClassRegistration dravoRuntimeClassReg_##cls(   \
      RUNTIME_CLASS(cls));

#define IMPLEMENT_DYNAMIC(cls, base) DRAVO_IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)             \
  CObject* cls::CreateObject() { return new cls; } \
  DRAVO_IMPLEMENT_RUNTIMECLASS(cls, base, &cls::CreateObject)
