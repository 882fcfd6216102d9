// The adapter's dialog templates (the hidden creator 7002, the hall-layout game pane 7001,
// the setup dialog 7006), registered on first use for as long as the plug-in is loaded.
#pragma once

void RegisterAdapterTemplates();
