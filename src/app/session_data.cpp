/*
 * Overwrites the stored "SessionCollectablesState" with 0 on start, whatever value it held.
 */
#include "app/session_data.h"

#include "platform/engine/world.h"

void SessionData::OnStart() {
  GetWorld().Store().SetInt("SessionCollectablesState", 0);
}
