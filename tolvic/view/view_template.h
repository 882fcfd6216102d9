// Template 102 of the table view, declared in code; registered before the first view is made.
#pragma once

namespace tolvic {

void RegisterViewTemplate();

}  // namespace tolvic
