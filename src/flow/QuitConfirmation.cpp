/*
 * Shows or hides the question by switching its owner object, and on confirmation hides it and
 * requests the quit.
 */
#include "flow/QuitConfirmation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void QuitConfirmation::Open() { Owner().SetActive(true); }

void QuitConfirmation::Close() { Owner().SetActive(false); }

void QuitConfirmation::Confirm() {
    platform::Log::Info("Quitting, as the player asked");
    Close();
    GetEngine().RequestQuit();
}
