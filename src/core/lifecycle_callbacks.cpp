/*
 * Each hook tests its own optional before calling through it, because dereferencing an empty
 * optional is undefined behaviour; the hooks share no state and assume no order.
 */
#include "core/lifecycle_callbacks.h"

namespace Qor::Common {

void LifecycleCallbacks::OnCreate() {
  if (CreatedCallbacks) CreatedCallbacks->Invoke();
}
void LifecycleCallbacks::OnStart() {
  if (StartedCallbacks) StartedCallbacks->Invoke();
}
void LifecycleCallbacks::OnEnable() {
  if (EnabledCallbacks) EnabledCallbacks->Invoke();
}
void LifecycleCallbacks::OnDisable() {
  if (DisabledCallbacks) DisabledCallbacks->Invoke();
}
void LifecycleCallbacks::OnDestroy() {
  if (DestroyedCallbacks) DestroyedCallbacks->Invoke();
}

}  // namespace Qor::Common
