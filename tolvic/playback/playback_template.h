// Template 415, the playback panel "打谱".
#pragma once

namespace tolvic {

void RegisterPlaybackTemplate();

}  // namespace tolvic
