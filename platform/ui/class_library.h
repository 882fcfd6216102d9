// Everything of the class layer a client includes: windows, dialogs, views, frames,
// splitters, controls, data exchange, drawing objects, strings, files, message boxes.
#pragma once

#include "platform/ui/afx_message_box.h"
#include "platform/ui/cfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/cstring.h"
#include "platform/ui/ddx.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/extension_module.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/gdi_classes.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/ui/runtime_class.h"
#include "platform/ui/splitter.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"
