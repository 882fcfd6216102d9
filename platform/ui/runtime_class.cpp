/*
 * Answers questions about class records: walking base chains, creating objects and finding a
 * record by name. Registration objects add their record to one shared list when built and take it
 * out when destroyed, and FromName searches that list under the same mutex. IsKindOf goes through
 * the virtual GetRuntimeClass, so it tests the object's real class.
 */
#include "platform/ui/runtime_class.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Registry {
  std::mutex lock;
  std::vector<const CRuntimeClass*> classes;  // in registration order
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // outlives every module's static destructors
  return *registry;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (!base) return false;
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    // Records are compared by address, not by name, and a class counts as derived from itself.
    if (c == base) return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  // CObject's record is never registered here, so its name is answered before the list is
  // searched.
  if (std::strcmp(className, "CObject") == 0) return &CObject::classCObject;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Searching from the back lets the latest registration of a name win.
  for (auto it = r.classes.rbegin(); it != r.classes.rend(); ++it) {
    if (std::strcmp((*it)->m_lpszClassName, className) == 0) return *it;
  }
  return nullptr;
}

namespace platform::ui {

RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* cls) : m_Class(cls) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.classes.push_back(cls);
}

RuntimeClassRegistration::~RuntimeClassRegistration() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
    // Removes a single entry, so a record registered twice stays findable until both owners are
    // gone.
    if (*it == m_Class) {
      r.classes.erase(it);
      break;
    }
  }
}

}  // namespace platform::ui
